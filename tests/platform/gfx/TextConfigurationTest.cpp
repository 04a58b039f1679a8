// The fontconfig configuration loaded early on a thread: every user that comes after the start
// (the drawing layer, the runtime's text, the text engine) waits for it and gets the one
// configuration with the program's aliases; a process that never starts it early, or starts it
// after the first use, keeps loading it on first use. Each test holds in any order within one
// process, since the configuration is the process's.
#include "platform/gfx/TextConfiguration.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string_view>
#include <thread>

#include "platform/gfx/FontAliases.h"
#include "platform/gfx/FontConfiguration.h"
#include "platform/gfx/Text.h"
#include "runtime/textengine/EngineFonts.h"

namespace orvane::gfx {
namespace {

// How many of the configuration's rule sets are the program's aliases.
int AliasRuleSets(FcConfig* config) {
    int count = 0;
    FcConfigFileInfoIter it;
    FcConfigFileInfoIterInit(config, &it);
    do {
        FcChar8* description = nullptr;
        if (!FcConfigFileInfoIterGet(config, &it, nullptr, &description, nullptr)) break;
        if (description &&
            std::string_view(reinterpret_cast<const char*>(description)) == "Orvane font aliases")
            ++count;
        FcStrFree(description);
    } while (FcConfigFileInfoIterNext(config, &it));
    return count;
}

void ExpectTheOneConfiguration() {
    FcConfig* config = DrawingFontConfiguration();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(FcConfigGetCurrent(), config);
    EXPECT_EQ(AliasRuleSets(config), 1);
    EXPECT_TRUE(FontFamilyExists("微软雅黑"));
    EXPECT_TRUE(FontFamilyExists("宋体"));
}

TEST(TextConfiguration, UsersAfterTheEarlyStartShareItsConfiguration) {
    StartFontConfiguration();
    // The runtime's and the text engine's way in, on a thread of their own beside the drawing
    // layer's first font lookup.
    FcConfig* shared = nullptr;
    std::thread runtime([&] {
        WaitForFontConfiguration();
        shared = SharedFontConfiguration(FontAliasConfig());
    });
    EXPECT_TRUE(FontFamilyExists("微软雅黑"));
    runtime.join();
    ExpectTheOneConfiguration();
    EXPECT_EQ(shared, DrawingFontConfiguration());
    FcConfigDestroy(shared);
    EXPECT_NE(textengine::EngineFonts(), nullptr);
    ExpectTheOneConfiguration();
}

TEST(TextConfiguration, TheEngineFirstAfterTheEarlyStart) {
    StartFontConfiguration();
    EXPECT_NE(textengine::EngineFonts(), nullptr);
    ExpectTheOneConfiguration();
}

TEST(TextConfiguration, AStartAfterTheFirstUseChangesNothing) {
    EXPECT_TRUE(FontFamilyExists("宋体"));
    FcConfig* before = FcConfigGetCurrent();
    WaitForFontConfiguration();
    StartFontConfiguration();
    WaitForFontConfiguration();
    EXPECT_EQ(FcConfigGetCurrent(), before);
    ExpectTheOneConfiguration();
}

}  // namespace
}  // namespace orvane::gfx
