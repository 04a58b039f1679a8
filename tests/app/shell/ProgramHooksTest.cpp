// What the program installs at start for the lower layers: the XML document's message box, and
// the game process's window hooks, tried against a small X client that records the keys it gets.
#include "app/ProgramHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/dialogs/MessageBox.h"
#include "data/XmlDocument.h"
#include "launch/ChildProcess.h"
#include "platform/fs/Files.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/TestPump.h"
#include "platform/winsys/Timer.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/Label.h"
#include "ui/core/UiWindow.h"

// Last: Xlib's macros (None, Bool, ...) would clash with the names above.
#include "platform/winsys/x11/X11Connection.h"

namespace orvane {
namespace {

using winsys::testing::PumpUntil;

// The box as it is composed, saved under the test's build folder for a person to look at.
void SaveBox(UiWindow& box, const char* name) {
    box.ComposeRegion({0, 0, box.Width(), box.Height()}, false);
    const gfx::Surface& shown = box.Fields().backBuffer;
    auto picture = gfx::ArgbImage::Create(shown.width(), shown.height());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            picture->pixels[std::size_t(y * shown.width() + x)] = shown.Pixel(x, y) | 0xFF000000u;
    files::WriteFileAtomic(files::JoinPath(ORVANE_SCREENSHOT_DIR, name),
                           ToText(gfx::EncodeImage(*picture, gfx::ImageFormat::kPng)));
}

TEST(ProgramHooks, SavingADocumentWithNoPlaceShowsTheMessageBox) {
    testing::StartRuntime();
    InstallProgramHooks();
    std::vector<std::string> shown;
    // The box is modal: the test's timer reads it and closes it.
    const std::uintptr_t timer =
        winsys::SetThreadTimer(20, [&](winsys::WindowId, std::uint32_t, std::uintptr_t, std::uint32_t) {
            const MessageBoxControls box = OpenMessageBoxControls();
            if (!box.window || !box.text) return;
            shown.push_back(box.text->Text());
            SaveBox(*box.window, "xml-save-message.png");
            winsys::PostMessage(box.window->Hwnd(), winsys::WM_CLOSE, 0, 0);
        });
    XmlDocument document;
    ASSERT_TRUE(document.CreateDocument("config"));
    EXPECT_FALSE(document.Save());
    winsys::KillTimer({}, timer);
    EXPECT_EQ(shown, (std::vector<std::string>{"导出到文件() 命令需要提供在保存的文件位置"}));
    EXPECT_EQ(OpenMessageBox(), nullptr);
}

bool HaveDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display) XCloseDisplay(display);
    return display != nullptr;
}

std::size_t LineCount(const std::string& path) {
    const std::string text = files::ReadFile(path).value_or("");
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ProgramHooks, TheGamesWindowIsFoundAndTypedInto) {
    if (!HaveDisplay()) {
        const char* required = std::getenv("ORVANE_REQUIRE_DISPLAY");
        if (required && std::string_view(required) == "1") FAIL() << "no X server, though one was provided";
        GTEST_SKIP() << "no X server";
    }
    winsys::x11::InstallErrorHandler();  // as the program's display backend does
    InstallProgramHooks();
    files::ScopedTempFolder folder;
    const std::string log = files::JoinPath(folder.path(), "keys");

    // A process without windows has no main window.
    ChildProcess windowless;
    ASSERT_GT(windowless.Start({"/bin/sh", "-c", "read line"}, folder.path()), 0);
    EXPECT_EQ(windowless.MainWindow(), 0);
    windowless.WriteLine("");
    EXPECT_TRUE(windowless.WaitForExit(std::chrono::seconds(30)));
    windowless.Close();

    ChildProcess game;
    ASSERT_GT(game.Start({ORVANE_KEY_RECORDER, log}, folder.path()), 0);
    ASSERT_TRUE(PumpUntil([&] { return files::Exists(log + ".ready"); }, std::chrono::seconds(30)));
    const long main = std::stol(files::ReadFile(log + ".ready").value_or("0"));
    // The dialog on top is the process's first window; its owner is the answer.
    EXPECT_EQ(game.MainWindow(), main);

    EXPECT_TRUE(game.TypeText(main, "aB1\r\n"));
    EXPECT_FALSE(game.TypeText(main, "x中"));  // no key types 中: nothing at all is sent
    EXPECT_FALSE(game.TypeText(0, "a"));
    EXPECT_TRUE(game.TypeText(main, "\t"));
    ASSERT_TRUE(PumpUntil([&] { return LineCount(log) >= 10; }, std::chrono::seconds(30)));
    EXPECT_EQ(files::ReadFile(log).value_or(""),
              "press a\nrelease a\npress B\nrelease B\npress 1\nrelease 1\npress Return\nrelease Return\n"
              "press Tab\nrelease Tab\n");

    game.WriteLine("quit");
    EXPECT_TRUE(game.WaitForExit(std::chrono::seconds(30)));
    // The server lets the windows go once it has read the end of the connection.
    EXPECT_TRUE(PumpUntil([&] { return game.MainWindow() == 0; }, std::chrono::seconds(30)));
    EXPECT_FALSE(game.TypeText(main, "a"));
    game.Close();
}

}  // namespace
}  // namespace orvane
