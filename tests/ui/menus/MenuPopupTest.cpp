// Popup menus on the display-less window system with the runtime and its default theme: the
// built window, what its entries deliver, and what closes the chain.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "platform/winsys/Input.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/core/UiMenu.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::ItemsOf;

// A toolkit window with an Edit stand-in that records the commands it receives.
struct EditHost {
    // Members initialise in declaration order, so the runtime and the menu items are set up before
    // host and edit are built. The comma expression yields true only so that the setup can live in
    // a bool member.
    bool started = (testing::StartRuntime(), InstallMenuItems(), true);
    testing::HostWindow host;
    testing::RecordingControl edit;
    // Each WM_COMMAND the edit receives, as its (wParam, lParam) pair, in the order they arrive.
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> commands;

    EditHost() {
        edit.Create(host.hwnd, 10, 10, 200, 24);
        // The handler records WM_COMMAND only and answers 0 to every message, recorded or not.
        edit.handler = [this](const ControlMessage& m) -> std::intptr_t {
            if (m.id == WM_COMMAND) commands.emplace_back(m.wParam, m.lParam);
            return 0;
        };
    }
};

TEST(MenuPopup, BuildsItsWindowInsideTheShadowAndReturnsWhenItCloses) {
    EditHost h;
    testing::ChainGuard guard;
    UiMenu menu;
    menu.AddItem("first");
    menu.AddItem("", {}, 0, kMenuItemSeparator);
    menu.AddItem("hidden", {}, kMenuItemHidden);
    menu.AddItem("off", {}, kMenuItemDisabled);
    Rect rect;
    std::vector<gfx::RectF> items;
    std::vector<bool> disabled;
    bool flagged = false;
    // The handler runs while the popup is up, inside its loop. It reads the window's state first,
    // then posts WM_CLOSE so that PopupMenu can return. With no sub-menu involved, isRoot must be
    // true.
    menu.SetEventHandler([&](WindowId w, bool isRoot) {
        EXPECT_TRUE(isRoot);
        guard.roots.push_back(w);
        rect = GetWindowRect(w);
        flagged = GetProp(w, kMenuFlagsProperty) == 1 && MenuHostOf(w) == w &&
                  MenuEventControlOf(w) == h.edit.GetHandle() && GetOwner(w) == h.host.hwnd;
        for (MenuItem* item : ItemsOf(w)) {
            items.push_back(item->Rect());
            disabled.push_back(item->Disabled());
        }
        PostMessage(w, WM_CLOSE, 0, 0);
    });
    // PopupMenu blocks until the menu window closes, so every value checked below was captured by
    // the handler while the menu was still open.
    PopupMenu(h.edit, menu, 300, 200);
    EXPECT_TRUE(flagged);
    // A given position is used as it is.
    EXPECT_EQ(rect.left, 300);
    EXPECT_EQ(rect.top, 200);
    // The hidden entry gets no item control, so three items remain, top to bottom: "first", the
    // separator and "off".
    ASSERT_EQ(items.size(), 3u);
    const int itemHeight = static_cast<int>(items[0].height);
    // The window's height is two full items plus the 3-pixel separator plus 13 and 2 more. For
    // example, 24-high items give 24 * 2 + 3 + 13 + 2 = 66.
    EXPECT_EQ(rect.Height(), itemHeight * 2 + 3 + 13 + 2);
    for (const gfx::RectF& item : items) EXPECT_EQ(item.width, rect.Width() - 16);
    EXPECT_EQ(items[0].x, 1);
    EXPECT_EQ(items[0].y, 1);
    EXPECT_EQ(items[1].height, 3);
    // The third item starts below the first item and the separator: with 24-high items, 1 + 24 + 3
    // = 28.
    EXPECT_EQ(items[2].y, 1 + itemHeight + 3);
    EXPECT_EQ(disabled, (std::vector<bool>{false, false, true}));

    // Only toolkit windows get menus.
    CreateWindowParams plain;
    // A window of the same class as the host that was never attached as a toolkit window, so Popup
    // on it opens nothing and never calls the handler.
    plain.className = GetClassName(h.host.hwnd);
    const WindowId other = CreateWindow(plain);
    bool opened = false;
    menu.SetEventHandler([&](WindowId, bool) { opened = true; });
    menu.Popup(other);
    EXPECT_FALSE(opened);
    DestroyWindow(other);
}

TEST(MenuPopup, CopyDeliversItsCommandToTheEditThroughItsWindow) {
    EditHost h;
    testing::ChainGuard guard;
    // EditContextMenu is shared between tests, so the handler is cleared after use. Otherwise a
    // later popup would run a handler whose captured locals are gone.
    UiMenu& menu = EditContextMenu();
    ASSERT_EQ(menu.Items().size(), 5u);
    WindowId shown;
    menu.SetEventHandler([&](WindowId w, bool) {
        shown = w;
        guard.roots.push_back(w);
        // Clicking the second entry must hide the menu before the handler even returns. The chain
        // still closes, because the check after PopupMenu finds the window destroyed.
        testing::Click(*ItemsOf(w).at(1));
        EXPECT_FALSE(IsWindowVisible(w));
    });
    PopupMenu(h.edit, menu);
    menu.SetEventHandler({});
    EXPECT_FALSE(IsWindow(shown));
    ASSERT_EQ(h.commands.size(), 1u);
    // The picked entry arrives as command 67, with lParam carrying the edit's own handle.
    EXPECT_EQ(h.commands[0].first, 67u);
    EXPECT_EQ(h.commands[0].second, h.edit.GetHandle().ToParam());
}

TEST(MenuPopup, AWindowsMenuSendsItsCommandToTheWindowsOwner) {
    EditHost h;
    testing::ChainGuard guard;
    std::vector<std::uintptr_t> received;
    // The host's procedure is wrapped so that WM_COMMAND can be seen, with every message still
    // forwarded to the previous procedure. It is restored at the end.
    const WindowProc previous = GetWindowProc(h.host.hwnd);
    SetWindowProc(h.host.hwnd, [&](WindowId w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
        if (m == WM_COMMAND) received.push_back(wp);
        return CallWindowProc(previous, w, m, wp, lp);
    });
    UiMenu menu;
    // "go" carries command 1234 for the owner, and "run" carries a closure instead. `round` picks
    // which item each popup clicks: 0 first, then 1.
    menu.AddItem("go", {}, 0, kMenuItemPlain, true, 1234);
    bool ran = false;
    menu.AddItem("run", {}, 0, kMenuItemPlain, false, 0, [&] { ran = true; });
    int round = 0;
    menu.SetEventHandler([&](WindowId w, bool) {
        guard.roots.push_back(w);
        testing::Click(*ItemsOf(w).at(round));
    });
    PopupMenu(h.host.window, menu);
    ++round;
    PopupMenu(h.host.window, menu);
    // Only the first popup sent a WM_COMMAND; the second ran the closure and sent nothing to the
    // owner.
    EXPECT_EQ(received, (std::vector<std::uintptr_t>{1234}));
    EXPECT_TRUE(ran);
    SetWindowProc(h.host.hwnd, previous);
}

TEST(MenuPopup, PressingALetterPicksTheEntryOfThatMnemonic) {
    EditHost h;
    testing::ChainGuard guard;
    testing::Later later;
    UiMenu& menu = EditContextMenu();
    bool mnemonics = false;
    menu.SetEventHandler([&](WindowId w, bool) {
        guard.roots.push_back(w);
        // The window answers 1 to a registration when it keeps mnemonics.
        mnemonics = SendMessage(w, UIM_MNEMONIC, 0, 0) == 1;
        // The keys are queued through Later so that they reach the menu once its own loop is
        // running, after the handler has returned.
        later.Post([w] {
            PostMessage(w, WM_KEYDOWN, 'C', 0);
            // Without mnemonic handling the key picks nothing: the guard is not needed for that.
            PostMessage(w, WM_CLOSE, 0, 0);
        });
    });
    PopupMenu(h.edit, menu);
    menu.SetEventHandler({});
    // Without mnemonic handling the 'C' picked nothing and only the WM_CLOSE ended the menu, so
    // the command check would be meaningless.
    if (!mnemonics) GTEST_SKIP() << "this window procedure keeps no mnemonics";
    ASSERT_EQ(h.commands.size(), 1u);
    EXPECT_EQ(h.commands[0].first, 67u);
}

TEST(MenuPopup, EscClosesTheMenu) {
    EditHost h;
    testing::ChainGuard guard;
    testing::Later later;
    UiMenu menu;
    // Command 5 would reach the edit only if the entry were picked. Esc closes the menu without
    // picking, so `commands` must stay empty.
    menu.AddItem("one", {}, 0, kMenuItemPlain, true, 5);
    WindowId shown;
    menu.SetEventHandler([&](WindowId w, bool) {
        shown = w;
        guard.roots.push_back(w);
        later.Post([w] { PostMessage(w, WM_KEYDOWN, VK_ESCAPE, 0); });
    });
    PopupMenu(h.edit, menu, 50, 50);
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_TRUE(h.commands.empty());
}

// A menu whose second entry opens a sub-menu of two entries.
struct Chain {
    std::shared_ptr<UiMenu> sub = std::make_shared<UiMenu>();
    UiMenu root;
    Chain() {
        sub->AddItem("inner one");
        sub->AddItem("inner two");
        root.AddItem("plain");
        root.AddItem("more", {}, 0, sub);
    }
};

TEST(MenuPopup, SubMenusOpenBesideTheirItemToTheRightOrNearTheEdgeToTheLeft) {
    EditHost h;
    auto& backend = testing::StartHeadlessToolkit();
    // The work area is 1000 wide. A root at x = 100 leaves room for the sub-menu on its right; one
    // at x = 800 does not, so the sub-menu flips to the left.
    backend.SetWorkArea(Rect::FromXywh(0, 0, 1000, 700));
    for (const int rootX : {100, 800}) {
        testing::ChainGuard guard;
        Chain chain;
        Rect rootRect;
        Rect subRect;
        chain.root.SetEventHandler([&](WindowId w, bool) {
            guard.roots.push_back(w);
            rootRect = GetWindowRect(w);
            testing::Click(*ItemsOf(w).at(1));
        });
        chain.sub->SetEventHandler([&](WindowId w, bool isRoot) {
            EXPECT_FALSE(isRoot);
            subRect = GetWindowRect(w);
            // The sub-menu closes the chain by posting WM_CLOSE to the window MenuHostOf reports
            // for it, which lets Popup on the root return.
            PostMessage(MenuHostOf(w), WM_CLOSE, 0, 0);
        });
        chain.root.Popup(h.host.hwnd, {}, rootX, 100);
        if (rootX == 100)
            EXPECT_EQ(subRect.left, rootRect.right - 9 + 1);
        else
            EXPECT_EQ(subRect.left, rootRect.left - subRect.Width() + 9 - 1);
        EXPECT_GT(subRect.top, rootRect.top);
    }
}

TEST(MenuPopup, AnotherWindowTakingTheActivationClosesTheWholeChain) {
    EditHost h;
    testing::ChainGuard guard;
    testing::Later later;
    Chain chain;
    WindowId root;
    WindowId sub;
    bool bothOpen = false;
    chain.root.SetEventHandler([&](WindowId w, bool) {
        root = w;
        guard.roots.push_back(w);
        // The click is queued so that it happens inside the root's running loop. Opening the
        // sub-menu then runs the sub's handler.
        later.Post([&] { testing::Click(*ItemsOf(root).at(1)); });
    });
    chain.sub->SetEventHandler([&](WindowId w, bool) {
        sub = w;
        later.Post([&] {
            // Moving into the sub-menu kept the root open.
            bothOpen = IsWindowVisible(root) && GetActiveWindow() == sub && MenuSubOf(root) == sub;
            // Activating the host takes the activation away from the chain, which must close both
            // the sub-menu and the root so that PopupMenu returns.
            SetActiveWindow(h.host.hwnd);
        });
    });
    PopupMenu(h.host.window, chain.root);
    EXPECT_TRUE(bothOpen);
    EXPECT_FALSE(IsWindow(root));
    EXPECT_FALSE(IsWindow(sub));
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The screen point at the middle of an item.
Point CentreOf(const MenuItem& item) {
    // WindowOffset is the item's position inside its menu window. ClientToScreen turns it into
    // screen coordinates, and half the item's width and height are added.
    const gfx::Point offset = item.WindowOffset();
    const Point origin = ClientToScreen(item.GetHwnd(), {offset.x, offset.y});
    return {origin.x + item.Fields().width / 2, origin.y + item.Fields().height / 2};
}

TEST(MenuPopup, RestingOnAnItemOpensItsSubMenuAndRestingOnAnotherClosesIt) {
    EditHost h;
    auto& backend = testing::StartHeadlessToolkit();
    testing::ChainGuard guard;
    testing::Later later;
    Chain chain;
    WindowId root;
    WindowId sub;
    bool rootStayed = false;
    std::uintptr_t watch = 0;
    // The pointer is moved onto the item and UIM_MOUSE_ENTER is sent to it, as a pointer coming to
    // rest there would produce.
    auto restOn = [&](MenuItem& item) {
        backend.MovePointer(item.GetHwnd(), CentreOf(item));
        SendToControl(item.GetHandle(), UIM_MOUSE_ENTER, 0, 0);
    };
    chain.root.SetEventHandler([&](WindowId w, bool) {
        root = w;
        guard.roots.push_back(w);
        later.Post([&] { restOn(*ItemsOf(root).at(1)); });
    });
    chain.sub->SetEventHandler([&](WindowId w, bool) {
        sub = w;
        later.Post([&] {
            restOn(*ItemsOf(root).at(0));
            // Resting on item 0 closes the sub-menu only after a delay, so a 10 ms timer polls
            // until the sub window is gone. It then stops itself, records whether the root
            // survived and no longer links the sub, and closes the root.
            watch = SetThreadTimer(10, [&](auto...) {
                if (IsWindow(sub)) return;
                KillTimer({}, watch);
                rootStayed = IsWindow(root) && MenuSubOf(root) != sub;
                PostMessage(root, WM_CLOSE, 0, 0);
            });
        });
    });
    PopupMenu(h.host.window, chain.root, 100, 100);
    // The sub-menu must have opened at all before its closing means anything.
    EXPECT_TRUE(sub);
    EXPECT_TRUE(rootStayed);
    EXPECT_FALSE(IsWindow(root));
}

}  // namespace
}  // namespace orvane
