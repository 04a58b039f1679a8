#include <gtest/gtest.h>

#include <string>

#include "launch/AgentJar.h"
#include "platform/fs/Files.h"

namespace orvane {

std::string_view EmbeddedFixture();
std::string_view EmbeddedNothing();

namespace {

// Every byte comes through, zero bytes and bytes above 0x7f included; no file gives no bytes.
TEST(EmbedFile, BytesAsInTheFile) {
    const auto file = files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/gfx/rgba16.png", 1 << 20);
    ASSERT_TRUE(file);
    ASSERT_NE(file->find('\0'), std::string::npos);
    EXPECT_EQ(EmbeddedFixture(), *file);
    EXPECT_TRUE(EmbeddedNothing().empty());
}

// The normal build carries no agent jar unless the option names one; when it does, it is a jar.
TEST(EmbedFile, AgentJarIsAJarOrNothing) {
    const std::string_view jar = EmbeddedAgentJar();
    if (!jar.empty()) {
        EXPECT_TRUE(jar.starts_with("PK\x03\x04"));
    }
}

}  // namespace
}  // namespace orvane
