// Text fields on the X server: typing (Chinese included), selecting, the context menu copying and
// pasting, the wheel scrolling a long text, and a password field keeping its text to itself. The
// look is saved as edit-on-screen.png and edit-menu-on-screen.png under the build folder.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/winsys/Input.h"
#include "platform/winsys/Loop.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/BackdropEdit.h"
#include "ui/controls/Edit.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/MenuItem.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/core/UiMenu.h"
#include "ui/menus/MenuTestSupport.h"
#include "ui/support/ScreenCapture.h"

namespace orvane {
namespace {

using namespace winsys;
namespace x = winsys::testing;

bool StartOnDisplay() {
    static const bool started = [] {
        if (!x::Backend()) return false;
        StartUiToolkit();
        InitUiToolkit(orvane::testing::StartOptions(LoadDllFromMemory(RuntimeImage())));
        InstallMenuItems();
        return true;
    }();
    return started;
}

ByteArray Solid(int width, int height, gfx::Argb colour) {
    gfx::ArgbImage image = *gfx::ArgbImage::Create(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), colour);
    return gfx::EncodeImage(image, gfx::ImageFormat::kPng);
}

// A key tapped while a modifier is held, the modifier kept down until `done` (the key state the
// field reads is the latest input's, so a quick release would be seen before the key is handled).
bool Chord(unsigned long modifier, unsigned long key, const std::function<bool()>& done) {
    x::PressKey(modifier, true);
    x::PressKey(key, true);
    x::PressKey(key, false);
    const bool reached = x::PumpUntil(done);
    x::PressKey(modifier, false);
    PumpPendingMessages();
    return reached;
}

void Tap(unsigned long key) {
    x::PressKey(key, true);
    x::PressKey(key, false);
}

Point CentreOf(WindowId hwnd, const UiControl& control) {
    const gfx::Point at = control.WindowOffset();
    return ClientToScreen(hwnd, {at.x + control.Fields().width / 2, at.y + control.Fields().height / 2});
}

// Types through a separate client, as a user's keyboard would, while this side handles what
// arrives: a character the keymap lacks comes on a key the typist maps to it for that moment
// only, so it must be read then.
bool TypeText(const std::string& text) {
    const char* argv[] = {"xdotool", "type", "--delay", "40", text.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    int status = 0;
    x::PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Types `text` into the focused `field` until it holds exactly that, at most three times: on a busy
// machine the typist sometimes unmaps its borrowed key before the character is read, and the
// character is lost (the field itself got every key it was sent).
bool TypeInto(Edit& field, const std::string& text) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        field.TextA("");
        if (!TypeText(text)) return false;
        if (x::PumpUntil([&] { return field.TextA() == text; }, std::chrono::seconds(5))) return true;
    }
    return false;
}

struct Screen {
    WindowId hwnd;
    UiWindow window;
    ImageBox background;

    explicit Screen(int width, int height) {
        hwnd = CreateDirectUiWindow({.x = 100, .y = 100, .width = width, .height = height});
        window.BindToWindow(hwnd);
        window.Record().themeHandle = UiToolkitDefaults().defaultThemeHandle;
        background.Create(hwnd, 0, 0, width, height, Solid(4, 4, 0xFFE9EEF3));
    }
    bool Show() {
        ShowWindow(hwnd, SW_SHOW);
        return x::WaitViewable(x::Backend()->NativeHandle(hwnd));
    }
    ~Screen() {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
};

TEST(EditOnScreen, TypeSelectCopyPasteAndScroll) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    Screen screen(460, 260);
    Label caption;
    caption.Create(screen.hwnd, 16, 20, 60, 28, "账号", {.fontSize = 16});
    Edit name, notes;
    ASSERT_TRUE(name.Create(
        screen.hwnd, 80, 20, 300, 28, "",
        {.backColor = 0xFFFFFFFF, .fontFace = "微软雅黑", .fontSize = 16, .borderColor = 0xFF0088FF}));
    ASSERT_TRUE(notes.Create(
        screen.hwnd, 16, 70, 364, 150, "",
        {.backColor = 0xFFFFFFFF, .multiline = true, .scrollBars = 2, .borderColor = 0xFFB0B8C0}));
    std::string lines;
    for (int i = 1; i <= 30; ++i) lines += "第 " + std::to_string(i) + " 行 line of the notes\r\n";
    notes.TextA(lines);
    ASSERT_TRUE(screen.Show());

    // Typing: the Latin letters as keys, the Chinese through the same text path.
    x::Click(CentreOf(screen.hwnd, name));
    ASSERT_TRUE(x::PumpUntil([&] { return name.IsFocused(); }));
    ASSERT_TRUE(TypeInto(name, "abc中文")) << name.TextA();

    // Selecting with the keyboard, then copying through the context menu.
    ASSERT_TRUE(Chord(XK_Shift_L, XK_Home, [&] { return name.SelectedTextA() == "abc中文"; }));
    SetClipboardText("old");
    orvane::testing::ChainGuard guard;
    orvane::testing::Later later;
    UiMenu& menu = EditContextMenu();
    bool copyEnabled = false;
    menu.SetEventHandler([&](WindowId menuWindow, bool) {
        guard.roots.push_back(menuWindow);
        later.Post([&, menuWindow] {
            ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(menuWindow)));
            const std::vector<MenuItem*> items = orvane::testing::ItemsOf(menuWindow);
            ASSERT_GE(items.size(), 2u);
            copyEnabled = (menu.ItemFlags(2) & 1) == 0;
            SendToControl(items[1]->GetHandle(), UIM_MOUSE_ENTER, 0, 0);
            PumpPendingMessages();
            const Rect shown = GetWindowRect(menuWindow);
            const Rect field = GetWindowRect(screen.hwnd);
            EXPECT_TRUE(orvane::testing::SaveScreenshot(
                Rect{field.left, field.top, std::max(shown.right, field.right) + 10,
                     std::max(shown.bottom, field.bottom) + 10},
                "edit-menu-on-screen.png"));
            x::Click(CentreOf(menuWindow, *items[1]));
        });
    });
    // On the selected text, which a right click keeps.
    x::Click(ClientToScreen(screen.hwnd, {name.Fields().left + 12, name.Fields().top + 14}), 3);
    x::PumpUntil([&] { return GetClipboardText() == std::optional<std::string>("abc中文"); });
    menu.SetEventHandler({});
    EXPECT_TRUE(copyEnabled);
    EXPECT_EQ(GetClipboardText(), "abc中文");

    // Pasting it after the text.
    Tap(XK_End);
    EXPECT_TRUE(Chord(XK_Control_L, XK_v, [&] { return name.TextA() == "abc中文abc中文"; })) << name.TextA();

    // The wheel over the notes scrolls them through their bar.
    const Point over = CentreOf(screen.hwnd, notes);
    x::Click(over);
    ASSERT_TRUE(x::PumpUntil([&] { return notes.IsFocused(); }));
    for (int i = 0; i < 3; ++i) x::Click(over, 5);
    EXPECT_TRUE(x::PumpUntil([&] { return notes.FirstVisibleLine() > 0; }));
    EXPECT_GT(notes.VerticalBar().Position(), 0);
    EXPECT_EQ(notes.VerticalBar().Position(), notes.FirstVisibleLine() * notes.LineHeight());
    // What the screen shows of the field is opaque white around the text.
    const Point corner = ClientToScreen(screen.hwnd, {notes.Fields().left + 4, notes.Fields().top + 148});
    EXPECT_TRUE(x::PumpUntil([&] { return orvane::testing::ScreenPixel(corner) == 0xFFFFFF; }));
    name.SetFocus();
    EXPECT_TRUE(orvane::testing::SaveScreenshot(GetWindowRect(screen.hwnd), "edit-on-screen.png"));
}

TEST(EditOnScreen, PasswordFieldRefusesCopyAndShowsNoMenu) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    Screen screen(360, 120);
    BackdropEdit password;
    ASSERT_TRUE(password.Create(screen.hwnd, 30, 40, 300, 40, "",
                                {.textColor = 0xC80088FF,
                                 .backColor = 0xFFFFFFFF,
                                 .fontSize = 18,
                                 .alignment = 1,
                                 .style = kEditStylePassword,
                                 .borderColor = 0xFF0088FF}));
    ASSERT_TRUE(screen.Show());
    x::Click(CentreOf(screen.hwnd, password));
    ASSERT_TRUE(x::PumpUntil([&] { return password.IsFocused(); }));
    // Typed with the input method switched off: characters beyond Latin-1 still arrive whole.
    const std::string typed = "hunter2ë Жук€中";
    ASSERT_TRUE(TypeInto(password, typed)) << password.TextA();

    SetClipboardText("before");
    EXPECT_TRUE(Chord(XK_Shift_L, XK_Home, [&] { return password.SelectionRange().cpMax == 14; }));
    // The keys arrive and change nothing.
    int keys = 0;
    password.OnKeyDown([&](std::intptr_t, int, std::uint32_t) {
        ++keys;
        return std::intptr_t(0);
    });
    Chord(XK_Control_L, XK_c, [&] { return keys >= 2; });
    Chord(XK_Control_L, XK_x, [&] { return keys >= 4; });
    bool menuShown = false;
    EditContextMenu().SetEventHandler([&](WindowId w, bool) {
        menuShown = true;
        PostMessage(w, WM_CLOSE, 0, 0);
    });
    bool rightClicked = false;
    password.OnRButtonUp([&](std::intptr_t, int, int, std::uint32_t) {
        rightClicked = true;
        return std::intptr_t(0);
    });
    x::Click(CentreOf(screen.hwnd, password), 3);
    // The right click arrives; nothing opens.
    EXPECT_TRUE(x::PumpUntil([&] { return rightClicked; }));
    PumpPendingMessages();
    EditContextMenu().SetEventHandler({});
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(GetClipboardText(), "before");
    EXPECT_EQ(password.TextA(), typed);
    EXPECT_TRUE(orvane::testing::SaveScreenshot(GetWindowRect(screen.hwnd), "edit-password-on-screen.png"));
}

}  // namespace
}  // namespace orvane
