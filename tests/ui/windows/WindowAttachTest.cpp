// Attaching a toolkit window: styles, caption flags, theme metrics, the painted background with
// its shadow, sharing with a parent window, and lookups by ID.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::AttachedWindow;
using testing::RecordingControl;

// When no caption flags are given, they are derived from the style's boxes. 0x400 asks for the
// defaults on top of the given bits and is itself dropped from the result. With flags 0 the system
// menu is removed.
TEST(Attach, CaptionFlagsAndStyles) {
    struct Case {
        const char* name;
        std::optional<std::uint32_t> flags;
        std::uint32_t style;
        std::uint32_t expectedFlags;
        bool sysMenu;
    };
    const std::uint32_t base = WS_POPUP | WS_SYSMENU;
    const Case cases[] = {
        {"left out, Min box only", std::nullopt, base | WS_MINIMIZEBOX,
         kCaptionIcon | kCaptionTitle | kCaptionClose | kCaptionMin, true},
        {"left out, both boxes", std::nullopt, base | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 31, true},
        {"0x400 adds the defaults", 0x400 | 32u, base, kCaptionIcon | kCaptionTitle | kCaptionClose | 32,
         true},
        {"given", kCaptionTitle | kCaptionClose | kCaptionMin, base | WS_MAXIMIZEBOX, 22, true},
        {"none", 0, base, 0, false},
    };
    for (const Case& k : cases) {
        // WS_BORDER is added to every style so the test can check that attaching strips it.
        AttachedWindow w(AttachArgs{.captionFlags = k.flags}, 400, 300, k.style | WS_BORDER);
        EXPECT_EQ(w.window.Fields().captionFlags, k.expectedFlags) << k.name;
        const std::uint32_t style = GetWindowStyle(w.hwnd);
        EXPECT_EQ((style & WS_SYSMENU) != 0, k.sysMenu) << k.name;
        // A box goes with its button; attaching never adds one.
        if (!(k.expectedFlags & kCaptionMax)) {
            EXPECT_FALSE(style & WS_MAXIMIZEBOX) << k.name;
        }
        if (!(k.expectedFlags & kCaptionMin)) {
            EXPECT_FALSE(style & WS_MINIMIZEBOX) << k.name;
        }
        EXPECT_FALSE(style & WS_BORDER) << k.name;
        EXPECT_FALSE(GetWindowExStyle(w.hwnd) & WS_EX_LAYERED) << k.name;
    }
}

TEST(Attach, RefusesWhatIsNoWindowOrAlreadyItsOwn) {
    AttachedWindow w;
    EXPECT_FALSE(w.window.Attach(w.hwnd));
    UiWindow other;
    EXPECT_FALSE(other.Attach(WindowId{}));
    EXPECT_EQ(w.window.Fields().updatesEnabled, 0);  // until the first presentation
    w.window.Show();
    EXPECT_EQ(w.window.Fields().updatesEnabled, 1);
}

// The window is 800 x 430, layered at alpha 200, with the margin theme's shadow margins.
TEST(Attach, MarginsAndShadowOutsideTheOutline) {
    AttachedWindow w(AttachArgs{.backgroundColor = 0xFFFFFF,
                                .captionFlags = kCaptionTitle | kCaptionClose | kCaptionMin,
                                .alpha = 200,
                                .backgroundFill = 1,
                                .cornerRadius = 0},
                     800, 430);
    w.window.SetTheme({}, {}, std::nullopt, true, testing::kMarginTheme);
    const UiWindowRecord& f = w.window.Fields();
    EXPECT_EQ(f.shadowMargins, (Edges{15, 9, -17, -23}));
    // The content rectangle is the window less the margins: 800-17 = 783 and 430-23 = 407.
    EXPECT_EQ(f.contentRect, (Edges{15, 9, 783, 407}));
    const gfx::Surface& back = f.backBuffer;
    // White at alpha 200 is stored as 200 in every channel, as premultiplied white is.
    const gfx::Argb white = gfx::MakeArgb(200, 200, 200, 200);
    // Inside the outline the background only; outside it the shadow only.
    for (gfx::Point p : {gfx::Point{15, 40}, gfx::Point{782, 406}, gfx::Point{400, 200}})
        EXPECT_EQ(back.Pixel(p.x, p.y), white) << p.x << "," << p.y;
    // Each of these points is the first pixel outside one side of the outline. A nonzero alpha
    // that is not the background colour shows the shadow is there.
    for (gfx::Point p :
         {gfx::Point{14, 200}, gfx::Point{400, 8}, gfx::Point{783, 200}, gfx::Point{400, 407}}) {
        EXPECT_NE(back.Pixel(p.x, p.y), white) << p.x << "," << p.y;
        EXPECT_NE(gfx::AlphaOf(back.Pixel(p.x, p.y)), 0u) << p.x << "," << p.y;
    }
    // The caption's controls sit in the content's coordinates.
    EXPECT_EQ(w.window.CaptionPart(kCaptionClose)->Fields().absLeft, 15 + 768 - 32);
}

// The background colour uses the 0x00BBGGRR layout, so 0x0000FF paints red: ARGB 255,255,0,0.
TEST(Attach, OpaqueWindowHasNoShadowAndGetsItsOutline) {
    AttachedWindow w(AttachArgs{.backgroundColor = 0x0000FF, .captionFlags = 0}, 200, 100);
    w.window.SetTheme({}, {}, std::nullopt, true, testing::kMarginTheme);
    const gfx::Surface& back = w.window.Fields().backBuffer;
    EXPECT_EQ(back.Pixel(100, 50), gfx::MakeArgb(255, 255, 0, 0));
    // Pixel 2,2 lies in the margin and stays fully transparent, so no shadow is drawn.
    EXPECT_EQ(back.Pixel(2, 2), 0u);
    const auto shape = testing::StartHeadlessToolkit().Window(w.hwnd)->shape;
    ASSERT_TRUE(shape.has_value());
    ASSERT_EQ(shape->size(), 1u);
    // The window shape is the content rectangle: 15,9 to 200-17 = 183 and 100-23 = 77.
    EXPECT_EQ((*shape)[0], (winsys::Rect{15, 9, 183, 77}));
}

// The child's own background 0xFF0000 gives way to the parent's 0x00FF00, just like the theme,
// alpha and radius.
TEST(Attach, ChildWindowSharesTheParentsThemeAlphaRadiusAndPicture) {
    AttachedWindow parent(AttachArgs{.backgroundColor = 0x00FF00, .alpha = 180, .cornerRadius = 4});
    parent.window.SetTheme({}, {}, std::nullopt, false, testing::kMarginTheme);
    testing::StartHeadlessToolkit();
    const WindowId childHwnd = CreateDirectUiWindow({.parent = parent.hwnd, .width = 200, .height = 150});
    UiWindow child;
    ASSERT_TRUE(child.Attach(childHwnd, {.parent = parent.hwnd, .backgroundColor = 0xFF0000}));
    EXPECT_EQ(child.Theme(), testing::kMarginTheme);
    EXPECT_EQ(child.Fields().alpha, 180);
    EXPECT_EQ(child.Fields().cornerRadius, 4);
    EXPECT_EQ(child.Fields().backgroundColor, 0x00FF00u);
    DestroyWindow(childHwnd);
}

TEST(Attach, FindControlByIdSearchesTheWholeTree) {
    AttachedWindow w(AttachArgs{.captionFlags = 0});
    RecordingControl top, nested, deeper;
    top.Create(w.hwnd, 0, 0, 100, 100);
    nested.Create(top, 0, 0, 50, 50);
    std::vector<std::string> names = {"Rect", "ID"}, values = {"1,1,10,10", "42"};
    // deeper sits two levels down, under nested inside top, and gets ID 42 from its property list.
    deeper.CreateFromProperties(w.hwnd, nested.GetHandle(), 4, names, values, "Recording");
    EXPECT_EQ(w.window.FindControlById(42), &deeper);
    EXPECT_EQ(FindControlInWindow(w.hwnd, 42), &deeper);
    // ID 0 and an empty window both give nullptr and not the first control.
    EXPECT_EQ(FindControlInWindow(w.hwnd, 0), nullptr);
    EXPECT_EQ(FindControlInWindow(WindowId{}, 42), nullptr);
    int clicks = 0;
    EXPECT_TRUE(
        w.window.SetEventById(42, UIM_CLICK, [&](EventArgs) -> std::intptr_t { return ++clicks, 0; }));
    // SetEventById returns false when no control in the tree has the ID.
    EXPECT_FALSE(w.window.SetEventById(7, UIM_CLICK, [](EventArgs) -> std::intptr_t { return 0; }));
    deeper.ProcessMessage(UIM_CLICK);
    EXPECT_EQ(clicks, 1);
}

TEST(Attach, AverageColourOfAPicture) {
    auto picture = gfx::Surface::Create(2, 1);
    picture->SetPixel(0, 0, gfx::MakeArgb(255, 100, 0, 10));
    picture->SetPixel(1, 0, gfx::MakeArgb(255, 200, 50, 30));
    // The channels are averaged one by one: red (100+200)/2 = 150, green 25, blue 20. They are
    // packed with red in the low byte.
    EXPECT_EQ(AverageImageColor(*picture), 150u | 25u << 8 | 20u << 16);
    // An empty surface averages to 0.
    EXPECT_EQ(AverageImageColor(gfx::Surface{}), 0u);
}

}  // namespace
}  // namespace orvane
