// The public properties of a toolkit window.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/winsys/Paint.h"
#include "ui/core/MemoryDll.h"
#include "ui/core/RuntimeBridge.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::AttachedWindow;

TEST(Properties, GeometryAndState) {
    AttachedWindow w;
    w.window.Show();
    // A plain AttachedWindow starts at left 10. Each setter returns the value it was given.
    EXPECT_EQ(w.window.Left(), 10);
    EXPECT_EQ(w.window.Top(350), 350);
    EXPECT_EQ(w.window.Height(430), 430);
    // The rectangle 10,350 to 410,780 shows a width of 400 and the height of 430 just set.
    EXPECT_EQ(GetWindowRect(w.hwnd), (winsys::Rect{10, 350, 410, 780}));
    EXPECT_EQ(w.window.Fields().size, (gfx::Size{400, 430}));
    EXPECT_EQ(w.window.WindowState(), 0);
    w.window.WindowState(2);
    EXPECT_EQ(w.window.WindowState(), 2);
    w.window.WindowState(0);
    // Centred by the recorded size.
    w.window.WindowState(3);
    const Size screen = GetScreenSize();
    EXPECT_EQ(GetWindowRect(w.hwnd).left, (screen.width - 400) / 2);
    // State 9 leaves the window hidden.
    w.window.WindowState(9);
    EXPECT_FALSE(IsWindowVisible(w.hwnd));
}

TEST(Properties, AlphaSwitchesLayeringAndRepaintsOnlyOnChange) {
    AttachedWindow w(AttachArgs{.alpha = 200});
    w.window.Show();
    auto& backend = testing::StartHeadlessToolkit();
    // Setting the alpha it already has must make no backend calls at all.
    backend.ClearCalls();
    EXPECT_EQ(w.window.Alpha(200), 200);
    EXPECT_TRUE(backend.Calls().empty());
    // Alpha -1 drops layering and gives the window a shape instead; 255 turns layering back on.
    EXPECT_EQ(w.window.Alpha(-1), -1);
    EXPECT_FALSE(GetWindowExStyle(w.hwnd) & WS_EX_LAYERED);
    EXPECT_TRUE(backend.Window(w.hwnd)->shape.has_value());
    EXPECT_EQ(w.window.Alpha(255), 255);
    EXPECT_TRUE(GetWindowExStyle(w.hwnd) & WS_EX_LAYERED);
    EXPECT_TRUE(w.window.UpdatesEnabled());
}

// A window composed while hidden shows its frame as it is shown, not after whatever the queue
// holds by then, and it is not presented a second time by the paint the show asked for.
TEST(Properties, ShowingPresentsTheHeldFrameAtOnce) {
    // Both cases run, without and with the opening animation. Each must present exactly once and
    // leave no update region pending.
    for (const WindowAnimation& animation : {WindowAnimation{}, WindowAnimation{.effect = 3, .value4 = 3}}) {
        AttachedWindow w(AttachArgs{.alpha = 200});
        auto& backend = testing::StartHeadlessToolkit();
        w.window.Show(animation);
        ASSERT_TRUE(IsWindowVisible(w.hwnd));
        EXPECT_EQ(backend.Window(w.hwnd)->presentCount, 1) << animation.effect;
        Rect due;
        EXPECT_FALSE(GetUpdateRect(w.hwnd, due)) << animation.effect;
    }
}

// IDs are counted up: after 1 is removed, the next one is 3, not 1.
TEST(Properties, HotKeyIdsAreNeverReused) {
    AttachedWindow w;
    EXPECT_EQ(w.window.AddHotKey(MOD_CONTROL, 'A'), 1);
    EXPECT_EQ(w.window.AddHotKey(MOD_CONTROL, 'B'), 2);
    EXPECT_TRUE(w.window.RemoveHotKey(1));
    EXPECT_EQ(w.window.AddHotKey(MOD_CONTROL, 'C'), 3);
    std::vector<std::intptr_t> seen;
    // The first event argument is dropped; the rest are the ID, the modifiers and the key.
    w.window.OnHotKey([&](EventArgs a) -> std::intptr_t { return seen.assign(a.begin() + 1, a.end()), 0; });
    SendMessage(w.hwnd, WM_HOTKEY, 3, PackWords(MOD_CONTROL, 'C'));
    EXPECT_EQ(seen, (std::vector<std::intptr_t>{3, MOD_CONTROL, 'C'}));
}

TEST(Properties, TrayIconKeepsWhatIsNotGiven) {
    AttachedWindow w;
    int notified = 0;
    w.window.OnTrayIcon([&](std::intptr_t, std::intptr_t message) -> std::intptr_t {
        return notified = static_cast<int>(message), 0;
    });
    // A nullopt icon keeps the current one, and a 100-character tip is cut to 63.
    EXPECT_TRUE(w.window.SetTrayIcon(std::nullopt, std::string(100, 'x')));
    EXPECT_EQ(w.window.Fields().trayIcon->tip.size(), 63u);
    const IconId icon = w.window.Fields().trayIcon->icon;
    EXPECT_TRUE(w.window.SetTrayIcon(std::nullopt, "新的提示"));
    EXPECT_EQ(w.window.Fields().trayIcon->icon, icon);
    EXPECT_EQ(w.window.Fields().trayIcon->tip, "新的提示");
    // The UTF-16 form sets the same tip, cut alike.
    EXPECT_TRUE(w.window.SetTrayIconW(std::nullopt, std::u16string(100, u'宽')));
    std::string cut;
    for (int i = 0; i < 63; ++i) cut += "宽";
    EXPECT_EQ(w.window.Fields().trayIcon->tip, cut);
    EXPECT_EQ(w.window.Fields().trayIcon->icon, icon);
    // The mouse message that arrives in lParam is passed to the tray handler as its second
    // argument.
    SendMessage(w.hwnd, UIM_TRAY_NOTIFY, 0, WM_LBUTTONUP);
    EXPECT_EQ(notified, static_cast<int>(WM_LBUTTONUP));
    w.window.RemoveTrayIcon();
    EXPECT_FALSE(w.window.Fields().trayIcon.has_value());
}

TEST(Properties, CaptionSettings) {
    AttachedWindow w(AttachArgs{.captionFlags = kCaptionTitle | kCaptionClose});
    EXPECT_EQ(w.window.CaptionPart(kCaptionMax), nullptr);
    EXPECT_NE(w.window.CaptionPart(kCaptionClose), nullptr);
    // With an offset of 4,-6 the Close button's left is 400 - 6 + 1 - 33 = 362, and its top is 4.
    w.window.SetCaptionButtonOffset(4, -6);
    EXPECT_EQ(w.window.CaptionPart(kCaptionClose)->Fields().left, 400 - 6 + 1 - 33);
    EXPECT_EQ(w.window.CaptionPart(kCaptionClose)->Fields().top, 4);
    // The title follows the window text.
    w.window.Title("新标题");
    EXPECT_EQ(w.window.Title(), "新标题");
    EXPECT_EQ(w.window.TitleW(u"宽标题"), u"宽标题");
    EXPECT_EQ(w.window.Title(), "宽标题");
    EXPECT_FALSE(w.window.Sizable());
    // Making the window sizable adds WS_THICKFRAME to its style.
    w.window.Sizable(true);
    EXPECT_TRUE(GetWindowStyle(w.hwnd) & WS_THICKFRAME);
    EXPECT_TRUE(w.window.Fields().sizable);
}

TEST(Properties, MessageHookRunsFirstAndCanTakeAMessage) {
    AttachedWindow w;
    int closes = 0;
    w.window.OnClose([&](std::intptr_t) -> std::intptr_t { return ++closes, 1; });
    // A nonzero hook result takes the message: SendMessage returns 5 and OnClose never runs.
    w.window.SetMessageHook([](WindowId, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
        return m == WM_CLOSE ? 5 : 0;
    });
    EXPECT_EQ(SendMessage(w.hwnd, WM_CLOSE, 0, 0), 5);
    EXPECT_EQ(closes, 0);
    // An empty hook removes it, so WM_CLOSE reaches the handler again and returns its 1.
    w.window.SetMessageHook({});
    EXPECT_EQ(SendMessage(w.hwnd, WM_CLOSE, 0, 0), 1);
    EXPECT_EQ(closes, 1);
}

// The native library's window animation gets the values in the order it takes them: the main
// window's opening and closing calls, then a call whose every value differs, opening and closing.
TEST(Properties, AnimationValuesReachTheLibraryInItsOrder) {
    // A spy library stands in for the toolkit library and records each animation call. The
    // previous module is restored after the calls are read.
    const ModuleValue spy = LoadSystemDll(ORVANE_ANIMATION_SPY);
    ASSERT_NE(spy, 0);
    auto spied = reinterpret_cast<bool (*)(int, OrvWord*)>(GetMemoryDllExport(spy, "SpiedAnimation"));
    ASSERT_NE(spied, nullptr);
    const ModuleValue previous = UiRuntime().toolkitLibraryModule;
    UiRuntime().toolkitLibraryModule = spy;
    using Call = std::array<OrvWord, 11>;
    std::vector<Call> expected;
    {
        AttachedWindow main({.backgroundColor = 0xFFFFFF, .alpha = 200}, 800, 430);
        const OrvWord self = main.window.Fields().selfRef.ToParam();
        main.window.Show({.effect = 3, .value4 = 3});
        EXPECT_TRUE(IsWindowVisible(main.hwnd));
        EXPECT_TRUE(main.window.UpdatesEnabled());
        main.window.SetCloseAnimation({.effect = 3, .value4 = 3});
        SendMessage(main.hwnd, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(main.hwnd));
        // The word order is: window, 0 for opening or 1 for closing, effect, value2, value3,
        // value4, routine, value1, flag, value5, value6.
        expected.push_back({self, 0, 3, 0, 0, 3, 0, 0, 1, 0, 0});
        expected.push_back({self, 1, 3, 0, 0, 3, 0, 0, 0, 0, 0});

        AttachedWindow other;
        const OrvWord id = other.window.Fields().selfRef.ToParam();
        const WindowAnimation every{.effect = 9,
                                    .value1 = 11,
                                    .value2 = 12,
                                    .value3 = 13,
                                    .value4 = 14,
                                    .routine = 15,
                                    .value5 = 16,
                                    .value6 = 17,
                                    .flag = 18};
        other.window.Show(every);
        other.window.SetCloseAnimation(every);
        SendMessage(other.hwnd, WM_CLOSE, 0, 0);
        expected.push_back({id, 0, 9, 12, 13, 14, 15, 11, 18, 16, 17});
        // The closing call passes 0 in the flag's place.
        expected.push_back({id, 1, 9, 12, 13, 14, 15, 11, 0, 16, 17});
    }
    std::vector<Call> calls;
    // spied fills the call at the given index and returns false once no recorded call is left.
    for (Call call; spied(int(calls.size()), call.data());) calls.push_back(call);
    UiRuntime().toolkitLibraryModule = previous;
    FreeMemoryDll(spy);
    EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace orvane
