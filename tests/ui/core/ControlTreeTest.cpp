// Creating controls, the tree, z-order and tab chain, destruction and hit testing.
#include <gtest/gtest.h>

#include <map>

#include "ControlTestSupport.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::HostWindow;
using testing::RecordingControl;

// Names controls for readable expectations.
struct Names {
    std::map<const UiControl*, std::string> names;

    // Unnamed controls print as "?", so a stray control shows up in the compared strings.
    std::string Of(const UiControl* c) const {
        auto it = names.find(c);
        return it == names.end() ? "?" : it->second;
    }
    // "a(b c) d": siblings in order, children in brackets.
    std::string Tree(const UiControl* first) const {
        std::string out;
        for (const UiControl* c = first; c; c = c->Fields().nextSibling) {
            if (!out.empty()) out += ' ';
            out += Of(c);
            // Recursion into firstChild puts each child list in brackets right after its parent's
            // name.
            if (c->Fields().firstChild) out += "(" + Tree(c->Fields().firstChild) + ")";
        }
        return out;
    }
    std::string Chain(const UiWindow& window) const {
        std::string out;
        // This follows the window-wide tab chain from its head across all parents, not one sibling
        // list.
        for (const UiControl* c = window.Fields().tabChainHead; c; c = c->Fields().nextInTabChain)
            out += (out.empty() ? "" : " ") + Of(c);
        return out;
    }
    std::string Flat(const UiControl* first) const {
        std::string out;
        for (const UiControl* c = first; c; c = c->Fields().nextSibling)
            out += (out.empty() ? "" : " ") + Of(c);
        return out;
    }
    // A sibling list read backwards through prevSibling, to check both directions of the links.
    std::string Backwards(const UiControl* last) const {
        std::string out;
        // Each name is put in front, so a walk from the last sibling prints in forward order. It
        // equals Flat only when the prev links mirror the next links.
        for (const UiControl* c = last; c; c = c->Fields().prevSibling)
            out = Of(c) + (out.empty() ? "" : " ") + out;
        return out;
    }
};

// The indexes are 5 3 9 4 9. b's 3 is lower than a's 5, yet b comes second because the head keeps
// its place. d's 4 lands between b's 3 and c's 9. e ties with c's 9 and goes after it.
TEST(ControlTree, TabChainKeepsTheHeadAndPutsEqualIndexesLast) {
    HostWindow host;
    RecordingControl c[5];
    Names n;
    const int indexes[] = {5, 3, 9, 4, 9};
    const char* expected[] = {"a", "a b", "a b c", "a b d c", "a b d c e"};
    for (int i = 0; i < 5; ++i) {
        n.names[&c[i]] = std::string(1, char('a' + i));
        ASSERT_TRUE(c[i].Create(host.hwnd, 0, 0, 10, 10, {.tabStopIndex = indexes[i]}));
        EXPECT_EQ(n.Chain(host.window), expected[i]) << i;
    }
    // A new index moves the control to its place; the head keeps its place.
    c[2].TabStopIndex(0);
    // Index 0 puts c straight after the head a, ahead of b's 3.
    EXPECT_EQ(n.Chain(host.window), "a c b d e");
}

TEST(ControlTree, MixedCreatesReparentsAndDestroys) {
    HostWindow host;
    RecordingControl a, b, c, d, e, f, g;
    Names n{{{&a, "a"}, {&b, "b"}, {&c, "c"}, {&d, "d"}, {&e, "e"}, {&f, "f"}, {&g, "g"}}};
    a.Create(host.hwnd, 0, 0, 100, 100, {.tabStopIndex = 1});
    b.Create(host.hwnd, 100, 0, 100, 100, {.tabStopIndex = 2});
    c.Create(host.hwnd, 200, 0, 100, 100, {.tabStopIndex = 3});
    d.Create(a, 10, 10, 50, 50, {.tabStopIndex = 4});
    e.Create(a, 20, 20, 50, 50, {.tabStopIndex = 5});
    f.Create(d, 1, 1, 5, 5, {.tabStopIndex = 6});
    const UiWindowRecord& w = host.window.Fields();

    struct Step {
        std::function<void()> act;
        const char* tree;
        const char* chain;
    };
    // The tab chain is one list for the whole window, ordered by index, so reparenting e and c
    // leaves it unchanged. A control moved to a new parent goes to the end of that parent's
    // children. Destroying d takes f with it. g's index 2 ties with b's and follows it. Destroying
    // a removes only a, since c had already left it, and destroying b takes e.
    const Step steps[] = {
        {[] {}, "a(d(f) e) b c", "a b c d e f"},
        {[&] { e.SetParent(b); }, "a(d(f)) b(e) c", "a b c d e f"},
        {[&] { c.SetParent(a); }, "a(d(f) c) b(e)", "a b c d e f"},
        {[&] { c.SetParent(a); }, "a(d(f) c) b(e)", "a b c d e f"},  // same parent: nothing
        {[&] { d.SetParent(f); }, "a(d(f) c) b(e)", "a b c d e f"},  // into its own child: refused
        {[&] { d.Destroy(); }, "a(c) b(e)", "a b c e"},
        {[&] { g.Create(host.hwnd, 0, 0, 5, 5, {.tabStopIndex = 2}); }, "a(c) b(e) g", "a b g c e"},
        {[&] { c.SetParent(host.hwnd); }, "a b(e) g c", "a b g c e"},
        {[&] { a.Destroy(); }, "b(e) g c", "b g c e"},
        {[&] { b.Destroy(); }, "g c", "g c"},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(n.Tree(w.firstControl), steps[i].tree) << "step " << i;
        // Only top-level siblings are checked in both directions. w.lastControl must end the same
        // list that firstControl starts.
        EXPECT_EQ(n.Backwards(w.lastControl), n.Flat(w.firstControl)) << "step " << i;
        EXPECT_EQ(n.Chain(host.window), steps[i].chain) << "step " << i;
    }
    // Destroyed controls: every field cleared, the handle dead.
    for (RecordingControl* gone : {&a, &b, &d, &e, &f}) {
        EXPECT_FALSE(gone->IsCreated());
        EXPECT_EQ(gone->Fields().state, 0u);
        EXPECT_EQ(gone->Fields().width, 0);
        EXPECT_EQ(gone->Fields().parent, nullptr);
        EXPECT_FALSE(gone->Fields().eventTable);
    }
    // f went down with its parent d, yet each saw WM_DESTROY exactly once.
    EXPECT_EQ(f.Count(WM_DESTROY), 1);
    EXPECT_EQ(d.Count(WM_DESTROY), 1);
}

// Against the start order a b c d, the table shows what each code does. Code 1 moves a control to
// the front and 2 to the end. Code 3 moves it one step toward the front and 4 one step toward the
// end. Code 5 puts it in second place and 6 in second last. Code 3 on the first control and 4 on
// the last change nothing.
TEST(ControlTree, ZOrderCodes) {
    struct Case {
        char control;
        int code;
        const char* order;
    };
    const Case cases[] = {
        {'c', 2, "a b d c"}, {'b', 2, "a c d b"}, {'c', 1, "c a b d"}, {'c', 3, "a c b d"},
        {'b', 3, "b a c d"}, {'a', 3, "a b c d"}, {'b', 4, "a c b d"}, {'d', 4, "a b c d"},
        {'d', 5, "a d b c"}, {'a', 6, "b c a d"}, {'a', 5, "b a c d"}, {'d', 6, "a b d c"},
    };
    for (const Case& k : cases) {
        // Each case gets a fresh window and four fresh children, so every code starts from a b c
        // d.
        HostWindow host;
        RecordingControl parent, c[4];
        Names n;
        parent.Create(host.hwnd, 0, 0, 100, 100);
        for (int i = 0; i < 4; ++i) {
            n.names[&c[i]] = std::string(1, char('a' + i));
            c[i].Create(parent, 0, 0, 10, 10);
        }
        c[k.control - 'a'].SetZOrder(k.code);
        EXPECT_EQ(n.Tree(parent.Fields().firstChild), k.order) << k.control << " " << k.code;
        // The reverse walk from lastChild must give the same order, so the prev links are kept
        // with the next links.
        EXPECT_EQ(n.Backwards(parent.Fields().lastChild), k.order) << k.control << " " << k.code;
    }
}

// A second Create returns the first handle and brings no second WM_CREATE or paint. The kind name
// "Recording" is stored upper-cased.
TEST(ControlTree, CreationOnceAndItsFailures) {
    HostWindow host;
    RecordingControl a, hidden, orphan, onForeign;
    const ControlHandle handle = a.Create(host.hwnd, 5, 6, 20, 10);
    ASSERT_TRUE(handle);
    EXPECT_EQ(a.Create(host.hwnd, 0, 0, 1, 1), handle);
    EXPECT_EQ(a.Count(WM_CREATE), 1);
    EXPECT_EQ(a.Count(WM_PAINT), 1);
    EXPECT_EQ(UiControl::FromHandle(handle), &a);
    EXPECT_EQ(a.Fields().kindName, "RECORDING");
    EXPECT_EQ(a.Fields().alpha, 255);
    EXPECT_EQ(a.Fields().canvas.width(), 20);

    // Hidden, but linked and attached; its paint waits until it is shown.
    ASSERT_TRUE(hidden.Create(a, 0, 0, 0, 0, {.visible = false}));
    EXPECT_TRUE(hidden.Fields().state & kStateHidden);
    EXPECT_EQ(a.Fields().firstChild, &hidden);
    // The zero-sized hidden control still has a canvas 1 pixel wide.
    EXPECT_EQ(hidden.Fields().canvas.width(), 1);
    EXPECT_EQ(hidden.Count(WM_CREATE), 1);

    // A window without a window object, and a parent control whose window is gone.
    const WindowId bare = CreateDirectUiWindow();
    // A window with no bound window object cannot host a control.
    EXPECT_FALSE(onForeign.Create(bare, 0, 0, 5, 5));
    DestroyWindow(bare);
    HostWindow* gone = new HostWindow;
    RecordingControl parent;
    parent.Create(gone->hwnd, 0, 0, 5, 5);
    const ControlHandle parentHandle = parent.GetHandle();
    delete gone;
    // The handle of a control whose window was destroyed is no longer a usable parent.
    EXPECT_FALSE(orphan.Create(parentHandle, 0, 0, 5, 5));
    EXPECT_FALSE(orphan.IsCreated());
    // Dead handles read as no control.
    EXPECT_EQ(UiControl::FromHandle(parentHandle), nullptr);
    // A send to a dead handle reaches nothing and answers 0.
    EXPECT_EQ(SendToControl(parentHandle, WM_PAINT), 0);
}

TEST(ControlTree, CreationFromProperties) {
    HostWindow host;
    RecordingControl made, noId, shortRect;
    // Properties come as parallel key and value lists. Success returns the parent window, and
    // failure returns an empty WindowId.
    EXPECT_EQ(made.CreateFromProperties(host.hwnd, {}, 4, {"Rect", "id", "Visible", "ID"},
                                        {"0,0,10,10", "7", "0", "8"}, "Recording"),
              host.hwnd);
    EXPECT_TRUE(made.IsCreated());
    // Both "id" and "ID" are given, and the id is 7, the value paired with the first of them.
    EXPECT_EQ(made.Fields().id, 7);
    EXPECT_TRUE(made.Fields().state & kStateHidden);
    EXPECT_EQ(made.Fields().width, 10);
    EXPECT_EQ(made.Fields().fromProperties, 1);
    ASSERT_GE(made.seen.size(), 2u);
    EXPECT_EQ(made.seen[0], UIM_INIT_CLASS);
    EXPECT_EQ(made.seen[1], WM_CREATE);
    // "Visible" set to "0" left the control hidden, so no paint followed UIM_INIT_CLASS and
    // WM_CREATE.
    EXPECT_EQ(made.Count(WM_PAINT), 0);

    // Creation fails without an id key, and it also fails with a rect of three numbers instead of
    // four.
    EXPECT_EQ(noId.CreateFromProperties(host.hwnd, {}, 4, {"Rect"}, {"0,0,10,10"}, "X"), WindowId{});
    EXPECT_FALSE(noId.IsCreated());
    EXPECT_EQ(shortRect.CreateFromProperties(host.hwnd, {}, 4, {"Rect", "ID"}, {"0,0,10", "1"}, "X"),
              WindowId{});
    EXPECT_FALSE(shortRect.IsCreated());
}

// A control out of sight at creation (hidden, or under a hidden parent) keeps a 1 x 1 canvas and
// paints nothing, also when asked to redraw, until it is first shown and composed.
TEST(ControlTree, OutOfSightControlsPaintOnceFirstShown) {
    HostWindow host;
    RecordingControl page, inner, own, seen;
    page.Create(host.hwnd, 10, 10, 100, 80, {.visible = false});
    inner.Create(page, 5, 5, 20, 10);
    own.Create(host.hwnd, 200, 10, 30, 30, {.visible = false});
    seen.Create(host.hwnd, 300, 10, 30, 30);
    inner.paint = 0xFF00FF00;
    inner.Redraw();
    for (RecordingControl* c : {&page, &inner, &own}) {
        EXPECT_EQ(c->Count(WM_PAINT), 0);
        EXPECT_EQ(c->Fields().canvas.width(), 1);
    }
    EXPECT_EQ(seen.Count(WM_PAINT), 1);
    EXPECT_EQ(seen.Fields().canvas.width(), 30);

    // Showing the parent paints inner at its full 20 x 10 and composes it. inner sits at 10 + 5 =
    // 15 on each axis, so (16, 16) carries its green.
    page.Visible(true);
    EXPECT_EQ(inner.Count(WM_PAINT), 1);
    EXPECT_EQ(inner.Fields().canvas.width(), 20);
    EXPECT_EQ(inner.Fields().canvas.height(), 10);
    EXPECT_EQ(host.window.Fields().backBuffer.Pixel(16, 16), 0xFF00FF00u);
    // own stays unpainted: showing page does not reach a sibling.
    EXPECT_EQ(own.Count(WM_PAINT), 0);
    // Asked for directly, the canvas is painted on demand.
    EXPECT_EQ(own.Canvas().Pixel(3, 3), 0xFF808080u);
    EXPECT_EQ(own.Count(WM_PAINT), 1);
    own.Visible(true);
    // own was already painted when its canvas was read, so showing it composes without another
    // WM_PAINT. (203, 13) lies 3 px inside its corner at 200, 10.
    EXPECT_EQ(own.Count(WM_PAINT), 1);
    EXPECT_EQ(host.window.Fields().backBuffer.Pixel(203, 13), 0xFF808080u);
}

TEST(ControlTree, ControlsBeyondTheWindowPaintOnceMovedIntoIt) {
    HostWindow host;
    RecordingControl panel, tile, clipped;
    // A panel parked at the window's lower edge (300): its tile lies below it, and a child that
    // its parent cuts off entirely shows nowhere either.
    panel.Create(host.hwnd, 0, 280, 400, 200);
    // tile starts at 280 + 40 = 320 in window terms, past the 300 edge. clipped starts at x 60,
    // beyond the 50 px width of tile.
    tile.Create(panel, 20, 40, 50, 30);
    clipped.Create(tile, 60, 0, 10, 10);
    tile.paint = 0xFF0000FFu;
    EXPECT_EQ(panel.Count(WM_PAINT), 1);
    for (RecordingControl* c : {&tile, &clipped}) {
        EXPECT_EQ(c->Count(WM_PAINT), 0);
        EXPECT_EQ(c->Fields().canvas.width(), 1);
    }
    // Moving the panel to 100 puts tile at rows 140 to 170 and columns 20 to 70, so (30, 150)
    // falls inside it. clipped is still outside its parent.
    panel.Move(std::nullopt, 100);
    EXPECT_EQ(tile.Count(WM_PAINT), 1);
    EXPECT_EQ(tile.Fields().canvas.width(), 50);
    EXPECT_EQ(host.window.Fields().backBuffer.Pixel(30, 150), 0xFF0000FFu);
    EXPECT_EQ(clipped.Count(WM_PAINT), 0);
}

TEST(ControlTree, ChangesUnderAHiddenAncestorComposeNothing) {
    HostWindow host;
    RecordingControl page, child;
    page.Create(host.hwnd, 10, 10, 100, 80);
    child.Create(page, 5, 5, 20, 10);
    page.Visible(false);
    // A mark in the back buffer under the child: only a composition would cover it.
    host.window.Record().backBuffer.SetPixel(20, 20, 0xFF123456u);
    child.paint = 0xFF00FF00;
    // Hiding, showing and redrawing the child would each compose it, but its hidden parent stops
    // all three.
    child.Visible(false);
    child.Visible(true);
    child.Redraw();
    EXPECT_EQ(host.window.Fields().backBuffer.Pixel(20, 20), 0xFF123456u);
    // Showing page composes the child over the mark.
    page.Visible(true);
    EXPECT_EQ(host.window.Fields().backBuffer.Pixel(20, 20), 0xFF00FF00u);
}

TEST(ControlTree, HitTestingWithOverlapAlphaAndDisabledParents) {
    HostWindow host;
    // The 5 px shadow margins offset the content, so a window point maps to the control's
    // coordinates plus its place plus 5.
    host.window.Record().shadowMargins = {5, 5, 0, 0};
    RecordingControl under, over, child, disabledParent, disabledChild;
    under.Create(host.hwnd, 0, 0, 100, 100);
    over.Create(host.hwnd, 50, 50, 100, 100);
    child.Create(under, 10, 10, 20, 20);
    disabledParent.Create(host.hwnd, 200, 0, 50, 50);
    disabledChild.Create(disabledParent, 0, 0, 50, 50);
    disabledParent.Disabled(true);
    // HitTest starts from the last top-level control, the one on top, so over wins where it
    // overlaps under.
    UiControl* last = host.window.Fields().lastControl;

    struct Case {
        gfx::Point window;
        UiControl* hit;
        gfx::Point local;
    };
    // (60, 60) is 5 past over's corner at 50 + 5 = 55. (20, 20) is 5 past child's corner at 10 + 5
    // = 15. (4, 4) is in the shadow margin. (210, 10) lies on disabledChild, but its disabled
    // parent hides it. (154, 154) is over's last pixel 99, and (155, 155) is one past it.
    const Case cases[] = {
        {{60, 60}, &over, {5, 5}}, {{20, 20}, &child, {5, 5}}, {{10, 10}, &under, {5, 5}},
        {{4, 4}, nullptr, {}},     {{210, 10}, nullptr, {}},   {{154, 154}, &over, {99, 99}},
        {{155, 155}, nullptr, {}},
    };
    for (const Case& k : cases) {
        const HitResult r = HitTest(last, k.window);
        EXPECT_EQ(r.control, k.hit) << k.window.x << "," << k.window.y;
        if (k.hit) {
            EXPECT_EQ(r.local, k.local) << k.window.x << "," << k.window.y;
        }
    }
    // A transparent pixel of a control with alpha hit testing lets the one below be hit.
    over.AlphaHitTest(true);
    // Window point (60, 60) maps to over's pixel (5, 5), now 0. (61, 61) still holds the grey
    // painted at creation.
    over.Record().canvas.SetPixel(5, 5, 0);
    EXPECT_EQ(HitTest(last, {60, 60}).control, &under);
    EXPECT_EQ(HitTest(last, {61, 61}).control, &over);
    // A control that passes hit testing to its children is never the answer itself.
    over.handler = [](const ControlMessage& m) -> std::intptr_t { return m.id == WM_NCHITTEST ? 1 : 0; };
    // under also covers (61, 61), yet the result is null, so the search does not fall through to
    // the control below.
    EXPECT_EQ(HitTest(last, {61, 61}).control, nullptr);
}

}  // namespace
}  // namespace orvane
