/*
 * Tests URL-scheme registration as a freedesktop desktop entry plus a mimeapps.list default, and
 * the program's own resource text. UrlProtocolTest points XDG_DATA_HOME at a temporary folder, so
 * every write lands under its applications subfolder. The OwnResource test redirects the program
 * directory with ORVANE_PROGRAM_DIR and builds a fake executable there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "launch/LauncherUtils.h"
#include "launch/ScopedEnv.h"
#include "launch/UrlProtocol.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

using testing::ScopedEnv;

class UrlProtocolTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(data_.valid()); }
    std::string Applications(const std::string& name) const { return data_.path() + "/applications/" + name; }
    std::string Read(const std::string& path) const { return files::ReadFile(path).value_or("<missing>"); }

    files::ScopedTempFolder data_;
    // Declared after data_ so data_ exists when its path is read; members initialize in
    // declaration order.
    ScopedEnv env_{"XDG_DATA_HOME", data_.path()};
};

TEST_F(UrlProtocolTest, WritesADesktopEntryAndTheDefaultHandler) {
    ASSERT_TRUE(files::CreateFolders(data_.path() + "/applications"));
    // An existing list with CRLF endings and an older handler for xyz, to show how the rewrite
    // treats both.
    ASSERT_TRUE(files::WriteFileAtomic(Applications("mimeapps.list"),
                                       "[Added Associations]\r\ntext/html=firefox.desktop;\r\n\r\n"
                                       "[Default Applications]\r\nx-scheme-handler/xyz=old.desktop\r\n"
                                       "text/plain=gedit.desktop\r\n"));
    LauncherUtils::RegisterUrlProtocol("xyz", "/opt/orvane/icon.png", "/opt/my \"orvane\"/run $HOME 100%\\x");
    // In Exec the whole path is quoted, followed by %u; quote, dollar and backslash get a
    // backslash that is itself doubled, and percent is doubled.
    EXPECT_EQ(Read(Applications("orvane-xyz.desktop")),
              "[Desktop Entry]\nType=Application\nName=xyzProtocol\nIcon=/opt/orvane/icon.png\n"
              "Exec=\"/opt/my \\\\\"orvane\\\\\"/run \\\\$HOME 100%%\\\\\\\\x\" %u\n"
              "MimeType=x-scheme-handler/xyz;\nNoDisplay=true\nTerminal=false\n");
    // The old default is replaced in place; the other lines and the CRLF endings are kept.
    EXPECT_EQ(Read(Applications("mimeapps.list")),
              "[Added Associations]\r\ntext/html=firefox.desktop;\r\n\r\n"
              "[Default Applications]\r\nx-scheme-handler/xyz=orvane-xyz.desktop\r\n"
              "text/plain=gedit.desktop\r\n");

    LauncherUtils::RegisterUrlProtocol("Web+Orvane", "", "/usr/bin/orvane");
    // The scheme is lowercased for both the key and the file name, and a new key is appended at
    // the end of its section with the file's CRLF.
    EXPECT_EQ(Read(Applications("mimeapps.list")),
              "[Added Associations]\r\ntext/html=firefox.desktop;\r\n\r\n"
              "[Default Applications]\r\nx-scheme-handler/xyz=orvane-xyz.desktop\r\n"
              "text/plain=gedit.desktop\r\nx-scheme-handler/web+orvane=orvane-web+orvane.desktop\r\n");
}

TEST_F(UrlProtocolTest, NewListAndRefusedNames) {
    LauncherUtils::RegisterUrlProtocol("orvane", "icon", "/usr/bin/orvane");
    // With no list present, one is created holding only the Default Applications section, with LF
    // endings.
    EXPECT_EQ(Read(Applications("mimeapps.list")),
              "[Default Applications]\nx-scheme-handler/orvane=orvane-orvane.desktop\n");
    const char* refused[] = {
        "", "1abc", "a/b", "../x", "x y", "x\ny", "a12345678901234567890123456789012345678901234567890123"};
    for (const char* protocol : refused) {
        EXPECT_FALSE(IsValidUrlScheme(protocol)) << protocol;
        LauncherUtils::RegisterUrlProtocol(protocol, "icon", "/usr/bin/orvane");
    }
    // A newline in the icon or the command would inject a desktop-entry line, so both
    // registrations are refused.
    LauncherUtils::RegisterUrlProtocol("good", "icon\nExec=evil", "/usr/bin/orvane");
    LauncherUtils::RegisterUrlProtocol("good", "icon", "/usr/bin/orvane\nExec=evil");
    std::size_t entries = 0;
    for (const auto& item : std::filesystem::directory_iterator(data_.path() + "/applications")) {
        entries += item.path().extension() == ".desktop";
    }
    // Only the first registration, orvane-orvane.desktop, was written.
    EXPECT_EQ(entries, 1u);
}

TEST(OwnResource, KeptBesideTheExecutable) {
    files::ScopedTempFolder program;
    ScopedEnv env("ORVANE_PROGRAM_DIR", program.path());
    // With no resource file beside the executable, the text is empty.
    EXPECT_EQ(LauncherUtils::ReadOwnResourceText(), "");

    std::error_code ec;
    // The fake executable takes the real one's file name, read from /proc/self/exe, inside the
    // redirected program folder.
    std::string exe =
        program.path() + "/" + std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
    // Writing fails while the executable file does not exist.
    EXPECT_FALSE(LauncherUtils::WriteOwnResourceText(exe, "not yet"));
    // Split literal: written as one, \x7fELF would read E and F as more hex digits of the escape.
    ASSERT_TRUE(files::WriteFileAtomic(exe,
                                       "\x7f"
                                       "ELF"));
    EXPECT_TRUE(LauncherUtils::WriteOwnResourceText(exe, std::string("账号\0tail", 10)));
    // Reading stops at the embedded NUL.
    EXPECT_EQ(LauncherUtils::ReadOwnResourceText(), "账号");
    // The executable's bytes are unchanged, so the text is stored beside it, not inside it.
    EXPECT_EQ(files::ReadFile(exe),
              "\x7f"
              "ELF");
}

}  // namespace
}  // namespace orvane
