// Composition of canvases into the back buffer, fades, the focus frame, the paint bracket and
// the re-composition order of moves.
#include <gtest/gtest.h>

#include <chrono>

#include "ControlTestSupport.h"
#include "platform/gfx/Blend.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "ui/core/Compositor.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::HostWindow;
using testing::RecordingControl;

// Grey reads the red channel, so black reads 0 and a pixel that shows the background reads 0.
constexpr gfx::Argb kBackground = 0xFF000000;  // opaque black, premultiplied
constexpr gfx::Argb kFace = 0xFFFFFFFF;        // the controls paint opaque white

// A window whose background is black, recording every composed rectangle.
struct RecordingWindow : UiWindow {
    // Every area passed to ComposeRegion, in call order, so tests can check which rectangles a
    // change re-composes.
    std::vector<gfx::Rect> composed;
    void ComposeRegion(const gfx::Rect& area, bool present) override {
        composed.push_back(area);
        UiWindow::ComposeRegion(area, present);
    }
};

// A 100 x 60 headless window bound to the recording window, with its background filled black
// before any control is composed. The destructor destroys the window.
struct Host {
    WindowId hwnd;
    RecordingWindow window;
    Host() {
        testing::StartHeadlessToolkit();
        hwnd = CreateDirectUiWindow({.x = 0, .y = 0, .width = 100, .height = 60});
        window.BindToWindow(hwnd);
        window.Record().background.Fill(kBackground);
    }
    ~Host() { DestroyWindow(hwnd); }
    gfx::Argb At(int x, int y) const { return window.Fields().backBuffer.Pixel(x, y); }
    void ComposeAll() { window.ComposeRegion({0, 0, 100, 60}, false); }
};

// This reads as grey only because every colour used here has equal red, green and blue.
unsigned Grey(gfx::Argb pixel) {
    return gfx::RedOf(pixel);
}

// Each case builds a fresh window with a 20 x 20 white control at (10, 10), applies its setting,
// composes everything and reads the centre (15, 15). Alpha 128 over black gives 128, and the
// disabled dimming gives about 127. Hidden and alpha 0 leave the black background. (5, 5) lies
// outside the control and must stay background in every case.
TEST(Compositing, PixelTable) {
    struct Case {
        const char* what;
        std::function<void(RecordingControl&)> set;
        unsigned grey;  // of the opaque result over black
    };
    const Case cases[] = {
        {"full alpha", [](RecordingControl&) {}, 255},
        {"alpha 128", [](RecordingControl& c) { c.SetAlpha(128); }, 128},
        {"disabled", [](RecordingControl& c) { c.Disabled(true); }, 127},
        {"disabled, own look",
         [](RecordingControl& c) {
             // Answering nonzero to UIM_DISABLED_CHANGED claims the disabled look for the class,
             // so the compositor does not dim it and the centre stays 255.
             c.handler = [](const ControlMessage& m) -> std::intptr_t {
                 return m.id == UIM_DISABLED_CHANGED;
             };
             c.Disabled(true);
         },
         255},
        {"hidden", [](RecordingControl& c) { c.Visible(false); }, 0},
        {"alpha 0", [](RecordingControl& c) { c.SetAlpha(0); }, 0},
    };
    for (const Case& k : cases) {
        Host host;
        RecordingControl c;
        c.paint = kFace;
        c.Create(host.hwnd, 10, 10, 20, 20);
        k.set(c);
        host.ComposeAll();
        EXPECT_NEAR(Grey(host.At(15, 15)), k.grey, 1) << k.what;
        EXPECT_EQ(gfx::AlphaOf(host.At(15, 15)), 255u) << k.what;
        EXPECT_EQ(host.At(5, 5), kBackground) << k.what;
    }
}

// A composition with the repaint flag asks every control it goes through to repaint, children
// included, with the background colour; hidden ones and those outside the clip are left alone.
TEST(Compositing, RepaintReachesEveryComposedControl) {
    // The page covers the window, the child and grandchild nest inside it, and the hidden child
    // hides underHidden. outside sits at x 200, beyond the 100-wide clip.
    Host host;
    RecordingControl page, child, grandchild, hiddenChild, underHidden, outside;
    page.Create(host.hwnd, 0, 0, 100, 60);
    child.Create(page, 10, 10, 40, 30);
    grandchild.Create(child, 5, 5, 10, 10);
    hiddenChild.Create(page, 60, 10, 30, 30, {.visible = false});
    underHidden.Create(hiddenChild.GetHandle(), 0, 0, 10, 10);
    outside.Create(host.hwnd, 200, 0, 10, 10);
    std::vector<std::intptr_t> colours;
    child.handler = [&](const ControlMessage& m) -> std::intptr_t {
        // This logs the colour only when wParam is 1. The single expected entry 0x123456 shows the
        // child got the flag and the window's background colour.
        if (m.id == UIM_REPAINT) colours.push_back(m.wParam == 1 ? m.lParam : -1);
        return 0;
    };
    host.window.Record().backgroundColor = 0x123456;
    host.window.PaintControls({0, 0, 100, 60}, 0, 0, host.window.Fields().firstControl, true);
    for (RecordingControl* c : {&page, &child, &grandchild}) EXPECT_EQ(c->Count(UIM_REPAINT), 1);
    for (RecordingControl* c : {&hiddenChild, &underHidden, &outside}) EXPECT_EQ(c->Count(UIM_REPAINT), 0);
    EXPECT_EQ(colours, (std::vector<std::intptr_t>{0x123456}));
    // Without the repaint flag no UIM_REPAINT goes out, so the grandchild's count stays 1.
    host.window.PaintControls({0, 0, 100, 60}, 0, 0, host.window.Fields().firstControl, false);
    EXPECT_EQ(grandchild.Count(UIM_REPAINT), 1);
}

TEST(Compositing, UpdatesOffAndOutsideTheContentDoNothing) {
    Host host;
    RecordingControl c;
    c.paint = kFace;
    c.Create(host.hwnd, 0, 0, 20, 20);
    // With updates off, composing writes nothing, and the back buffer keeps 0 rather than even the
    // black background.
    host.window.Record().updatesEnabled = 0;
    host.ComposeAll();
    EXPECT_EQ(host.At(5, 5), 0u);
    host.window.Record().updatesEnabled = 1;
    // An area wholly outside the 100 x 60 content also writes nothing. Only the full composition
    // after it paints the white face.
    host.window.ComposeRegion({200, 200, 10, 10}, false);
    EXPECT_EQ(host.At(5, 5), 0u);
    host.ComposeAll();
    EXPECT_EQ(host.At(5, 5), kFace);
}

TEST(Compositing, FadeFramesAtZeroHalfAndOne) {
    struct Case {
        std::int32_t frame;
        double progress;
        unsigned grey;  // old look black-on-grey, new look white
    };
    // Old look 0x40 = 64, new look 255, and the test sets frame and progress directly. Progress 0
    // gives 64, and 0.5 gives 64 + 191 x 0.5 = 159.5, about 160. Frame 8 equals the
    // animationFrames count: no UIM_ANIMATION_FRAME is sent and the new look shows despite
    // progress 0.5.
    for (const Case k : {Case{1, 0.0, 64}, Case{4, 0.5, 160}, Case{7, 1.0, 255}, Case{8, 0.5, 255}}) {
        Host host;
        RecordingControl c;
        c.paint = kFace;
        c.Create(host.hwnd, 10, 10, 20, 20, {.animationInterval = 1000, .animationFrames = 8});
        gfx::Surface old = *gfx::Surface::Create(20, 20);
        old.Fill(0xFF404040);
        c.StartFade(std::move(old));
        c.Record().animationFrame = k.frame;
        c.Record().fadeProgress = k.progress;
        host.ComposeAll();
        EXPECT_NEAR(Grey(host.At(15, 15)), k.grey, 2) << k.frame << " " << k.progress;
        EXPECT_EQ(c.Count(UIM_ANIMATION_FRAME), k.frame == 8 ? 0 : 1);
    }
}

TEST(Compositing, AClassMayDrawItsOwnFadeFrame) {
    Host host;
    RecordingControl c;
    c.Create(host.hwnd, 10, 10, 20, 20, {.animationInterval = 1000, .animationFrames = 8});
    // Answering 1 to UIM_ANIMATION_FRAME replaces the built-in blend. The handler fills the clip,
    // shifted by the block's offsets, in the target surface. The composed centre then shows
    // exactly that colour.
    c.handler = [](const ControlMessage& m) -> std::intptr_t {
        if (m.id != UIM_ANIMATION_FRAME) return 0;
        const FadeFrameBlock* block = m.FadeFrame();
        const gfx::Rect at{int(block->clip.x) + block->offsetX, int(block->clip.y) + block->offsetY,
                           int(block->clip.width), int(block->clip.height)};
        for (int y = at.y; y < at.bottom(); ++y)
            for (int x = at.x; x < at.right(); ++x) block->target->SetPixel(x, y, 0xFF0000FF);
        return 1;
    };
    c.StartFade(*gfx::Surface::Create(20, 20));
    host.ComposeAll();
    EXPECT_EQ(host.At(15, 15), 0xFF0000FFu);
}

// Both controls paint transparent and the background is white, so only a focus frame can change a
// pixel. wParam 1 marks the focus as coming by keyboard.
TEST(Compositing, FocusFrameOnlyOnTheKeyboardFocusControl) {
    Host host;
    RecordingControl a, b;
    a.paint = b.paint = 0;
    a.Create(host.hwnd, 10, 10, 20, 20);
    b.Create(host.hwnd, 50, 10, 20, 20, {.drawTabStop = false});
    host.window.Record().background.Fill(kFace);
    a.ProcessMessage(WM_SETFOCUS, 1, 0);
    host.ComposeAll();
    // The dotted frame: black at alpha 81 on the frame's first pixel, nothing inside.
    EXPECT_NEAR(Grey(host.At(10, 10)), 255 - 81, 2);
    EXPECT_EQ(host.At(15, 15), kFace);
    // b takes the keyboard focus but was created with drawTabStop false, so it draws no frame, and
    // a's frame is gone too.
    b.ProcessMessage(WM_SETFOCUS, 1, 0);
    host.ComposeAll();
    EXPECT_EQ(host.At(10, 10), kFace);
    EXPECT_EQ(host.At(50, 10), kFace);
}

TEST(Compositing, MovesComposeTheUnionOrNewThenOld) {
    Host host;
    RecordingControl c;
    c.Create(host.hwnd, 0, 0, 20, 20);
    host.window.composed.clear();
    // From (0, 0, 20, 20) to (10, 5) the rectangles overlap, so their union (0, 0, 30, 25) is
    // composed once.
    c.Move(10, 5);  // overlapping: the union, once
    EXPECT_EQ(host.window.composed, (std::vector<gfx::Rect>{{0, 0, 30, 25}}));
    host.window.composed.clear();
    c.Move(60, 30);  // apart: the new place first, the old one last
    EXPECT_EQ(host.window.composed, (std::vector<gfx::Rect>{{60, 30, 20, 20}, {10, 5, 20, 20}}));
    // The class sees width and height packed in lParam.
    std::optional<gfx::Size> packed;
    c.handler = [&](const ControlMessage& m) -> std::intptr_t {
        if (m.id == WM_SIZE) packed = m.PackedSize();
        return 0;
    };
    // Width changes only the width, so WM_SIZE unpacks to 33 x 20.
    c.Width(33);
    EXPECT_EQ(packed, (gfx::Size{33, 20}));
}

TEST(Compositing, APaintDuringAFadeRestartsIt) {
    Host host;
    RecordingControl c;
    c.paint = kFace;
    c.Create(host.hwnd, 10, 10, 20, 20, {.animationInterval = 1000, .animationFrames = 8});
    // Brackets a solid fill of the whole canvas between BeginControlPaint and EndControlPaint, the
    // way a class paints.
    auto paint = [&](gfx::Argb colour) {
        PaintBlock block = c.BeginControlPaint(gfx::RectF{0, 0, 20, 20});
        block.painter->FillRect({0, 0, 20, 20}, gfx::Brush::Solid(colour));
        c.EndControlPaint(block);
    };
    // The canvas was white, so this first paint starts a fade whose snapshot holds white.
    paint(0xFF808080);
    EXPECT_TRUE(c.Fields().state & kStateFading);
    ASSERT_TRUE(c.Fields().fadeSnapshot);
    // The snapshot holds the old look (white).
    EXPECT_EQ(c.Fields().fadeSnapshot->Pixel(5, 5), kFace);
    // The address is kept to prove by identity that the next paint reuses the same surface.
    const gfx::Surface* snapshot = &*c.Fields().fadeSnapshot;
    host.window.composed.clear();
    paint(0xFF202020);
    // The interrupted fade's area was re-composed at once; the same-sized snapshot was reused and
    // the look at that moment blended over it; a new fade runs.
    ASSERT_FALSE(host.window.composed.empty());
    EXPECT_EQ(host.window.composed.front(), (gfx::Rect{10, 10, 20, 20}));
    EXPECT_EQ(&*c.Fields().fadeSnapshot, snapshot);
    EXPECT_EQ(c.Fields().fadeSnapshot->Pixel(5, 5), 0xFF808080u);
    EXPECT_TRUE(c.Fields().state & kStateFading);
    EXPECT_EQ(c.Count(UIM_ANIMATION_START), 2);
    // Not composited: a paint changes only the canvas and starts nothing.
    c.Record().composited = 0;
    host.window.composed.clear();
    paint(0xFF000000);
    EXPECT_TRUE(host.window.composed.empty());
}

TEST(Compositing, DrawFrameTypes) {
    struct Case {
        std::uint32_t type;
        gfx::Point on;
        gfx::Point off;
    };
    // A 10 x 10 frame on a 12 x 12 surface. Each type must mark its "on" pixel, a corner of the
    // frame, and leave its "off" pixel clear: (3, 3) inside, or (10, 10) outside the frame.
    for (const Case k : {Case{1, {0, 0}, {3, 3}}, Case{2, {9, 9}, {3, 3}}, Case{3, {9, 0}, {3, 3}},
                         Case{0xFFFF0000, {0, 9}, {10, 10}}}) {
        gfx::Surface s = *gfx::Surface::Create(12, 12);
        DrawFrame(s, {0, 0, 10, 10}, k.type);
        EXPECT_NE(s.Pixel(k.on.x, k.on.y), 0u) << k.type;
        EXPECT_EQ(s.Pixel(k.off.x, k.off.y), 0u) << k.type;
    }
    gfx::Surface none = *gfx::Surface::Create(12, 12);
    // Type 0 draws nothing at all.
    DrawFrame(none, {0, 0, 10, 10}, 0);
    EXPECT_EQ(none.Pixel(0, 0), 0u);
}

}  // namespace
}  // namespace orvane
