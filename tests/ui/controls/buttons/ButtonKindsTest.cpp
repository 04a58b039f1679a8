// The button family on the display-less window system: faces, hooks, check and radio groups, tilt
// zones, picture strips and the focus glow.
#include <gtest/gtest.h>

#include "ButtonsTestSupport.h"
#include "platform/winsys/Message.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckButton.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ImageButton.h"
#include "ui/controls/ImageListButton.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/ThunderButton.h"
#include "ui/controls/TiltButton.h"

namespace orvane {
namespace {

using testing::HostWindow;
using testing::PixelOf;

// Sends UIM_CLICK straight to the control's handle with the point packed into lParam by PackWords,
// and returns the control's answer; the default (2, 2) lies inside every control these tests
// click.
std::intptr_t Click(UiControl& control, int x = 2, int y = 2) {
    return SendToControl(control.GetHandle(), UIM_CLICK, 0, PackWords(x, y));
}

// Each message is sent in turn and the face and fade length are checked after it. Enter, press and
// release each start an 8-frame fade. UIM_ANIMATION_END only zeroes the frame count and leaves the
// hover face. Leave returns to normal, and losing focus starts another 8-frame fade on the normal
// face.
TEST(ButtonFace, StateFollowsEnterPressReleaseLeave) {
    HostWindow host;
    Button button;
    ASSERT_TRUE(button.Create(host.hwnd, 10, 10, 80, 24, "&OK"));
    const ControlHandle h = button.GetHandle();
    // One row of the table: the message sent, then the face and animationFrames expected right
    // after it.
    struct Step {
        std::uint32_t message;
        std::uint32_t face;
        std::int32_t fadeFrames;
    };
    const Step steps[] = {{UIM_MOUSE_ENTER, kFaceHover, 8},      {winsys::WM_LBUTTONDOWN, kFacePressed, 8},
                          {winsys::WM_LBUTTONUP, kFaceHover, 8}, {UIM_ANIMATION_END, kFaceHover, 0},
                          {UIM_MOUSE_LEAVE, kFaceNormal, 8},     {winsys::WM_KILLFOCUS, kFaceNormal, 8}};
    for (const Step& step : steps) {
        SendToControl(h, step.message, 0, PackWords(5, 5));
        // Streaming step.message prints the number of the failing message, so a failure shows
        // which row broke.
        EXPECT_EQ(button.FaceState(), step.face) << step.message;
        EXPECT_EQ(button.Fields().animationFrames, step.fadeFrames) << step.message;
    }
    EXPECT_EQ(button.Fields().kindId, 4);
    EXPECT_TRUE(button.Fields().drawTabStop);
    EXPECT_EQ(button.Fields().animationInterval, 25);
}

// Counts its paints.
class CountingButton : public Button {
  public:
    // Counts the calls to BackgroundHook, which the test treats as one per paint. The hook returns
    // false. `using Button::Caption` makes the protected stored caption reachable, so the test can
    // hand the control its own text block.
    int paints = 0;
    using Button::Caption;

  protected:
    bool BackgroundHook(PaintBlock&, std::uint32_t) override {
        ++paints;
        return false;
    }
};

// Writing back the value a setter already holds must not paint, while a real change paints exactly
// once. Each setter returns the value now stored.
TEST(ButtonFace, SettersRepaintOnlyOnChangeAndTextRoundTrips) {
    HostWindow host;
    CountingButton button;
    ASSERT_TRUE(button.Create(host.hwnd, 0, 0, 80, 24, "启动"));
    EXPECT_EQ(button.Text(), "启动");
    EXPECT_EQ(button.TextW().Wide(), u"启动");
    // The paints done by Create are the baseline for the "no change, no paint" checks below.
    const int created = button.paints;
    button.TextColor(button.TextColor());
    // No paint follows this call, so 0 must already be the button's arrangement.
    button.Arrangement(0);
    button.TextW(TextBlock::FromNarrow("启动"));
    EXPECT_EQ(button.paints, created);
    EXPECT_EQ(button.Arrangement(3), 3);
    EXPECT_EQ(button.TextColor(0xFF336699), 0xFF336699u);
    // Two real changes, arrangement 3 and the new colour, give exactly two more paints.
    EXPECT_EQ(button.paints, created + 2);
    EXPECT_TRUE(button.IconBytes(std::vector<std::uint8_t>{1, 2, 3}).empty()) << "no picture: no icon";

    // WM_SETTEXT: UTF-8 with wParam set, a text block without; the stored block itself changes
    // nothing and still answers 1.
    const ControlHandle h = button.GetHandle();
    // With wParam 1, lParam is read as a pointer to UTF-8 text; the control answers 1.
    EXPECT_EQ(SendToControl(h, winsys::WM_SETTEXT, 1, reinterpret_cast<std::intptr_t>("确定")), 1);
    EXPECT_EQ(button.Text(), "确定");
    const TextBlock block = TextBlock::FromNarrow("取消");
    // With wParam 0, lParam is read as a pointer to a TextBlock, which replaces the caption.
    EXPECT_EQ(SendToControl(h, winsys::WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(&block)), 1);
    EXPECT_EQ(button.Text(), "取消");
    const int before = button.paints;
    // Passing the control's own stored block still answers 1 but must not repaint, so the paint
    // count is taken just before.
    const TextBlock& own = button.Caption();
    EXPECT_EQ(SendToControl(h, winsys::WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(&own)), 1);
    EXPECT_EQ(button.paints, before);
}

// The click handler must see the state after the toggle: the first click reads true, the second
// false. Checked(true) returns the resulting state, so calling it twice returns true both times.
TEST(CheckButton, ClickTogglesBeforeTheHandlerReadsIt) {
    HostWindow host;
    CheckButton box;
    ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 120, 20, "版本隔离"));
    EXPECT_EQ(box.Fields().kindId, 5);
    EXPECT_EQ(box.Fields().kindName, "CheckButton");
    std::vector<bool> seen;
    // Records Checked() at the moment the handler runs; returns 0 as the handler's answer.
    box.OnClick([&](std::intptr_t, int, int, std::uint32_t) {
        seen.push_back(box.Checked());
        return 0;
    });
    Click(box);
    Click(box);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(box.Checked(true));
    EXPECT_TRUE(box.Checked(true));
}

// A radio's group defaults to its parent's handle. Clearing a3's group to an empty handle puts it
// in another group although it shares a1's parent.
TEST(RadioButton, GroupsAreParentAndGroupValue) {
    HostWindow host;
    GroupBox left, right;
    ASSERT_TRUE(left.Create(host.hwnd, 0, 0, 150, 100, "A"));
    ASSERT_TRUE(right.Create(host.hwnd, 160, 0, 150, 100, "B"));
    RadioButton a1, a2, a3, b1;
    ASSERT_TRUE(a1.Create(left, 5, 20, 100, 20, "a1"));
    ASSERT_TRUE(a2.Create(left, 5, 40, 100, 20, "a2"));
    ASSERT_TRUE(a3.Create(left, 5, 60, 100, 20, "a3"));
    ASSERT_TRUE(b1.Create(right, 5, 20, 100, 20, "b1"));
    EXPECT_EQ(a1.Group(), left.GetHandle());
    // a3 in the same parent but another group.
    a3.Group(ControlHandle{});

    // b1 and a3 are checked first, so the asserts below can show that clicks in a1's group leave
    // them alone.
    b1.Checked(true);
    a3.Checked(true);
    Click(a1);
    EXPECT_TRUE(a1.Checked());
    // a2 shares a1's parent and group value, so clicking it unchecks a1.
    Click(a2);
    EXPECT_FALSE(a1.Checked());
    EXPECT_TRUE(a2.Checked());
    EXPECT_TRUE(a3.Checked()) << "another group value";
    EXPECT_TRUE(b1.Checked()) << "another parent";

    // A click on a checked radio changes nothing; setting Checked leaves the others alone.
    Click(a2);
    // Clicking an already checked radio leaves it checked; clicks never uncheck themselves.
    EXPECT_TRUE(a2.Checked());
    // The setter does not enforce the group: a1 becomes checked and a2 stays checked too.
    a1.Checked(true);
    EXPECT_TRUE(a2.Checked());

    // A hidden radio unchecked by a sibling answers unchecked.
    a1.Visible(false);
    // a1 is hidden and then checked through the setter. The click on a2 must still uncheck a1.
    a1.Checked(true);
    a2.Checked(false);
    Click(a2);
    EXPECT_FALSE(a1.Checked());
}

// Zones are numbered row by row, four per row, from 1, so zone = row * 4 + column + 1. Example:
// (100, 25) is column 100 / 37 = 2 and row 25 / 10 = 2, giving 2 * 4 + 2 + 1 = 11. For x = 148,
// 148 / 37 = 4 is kept in column index 3, giving zone 4.
TEST(TiltButton, ZoneTableOn150x40) {
    // Zones are 37 x 10: the last two pixels of a row belong to column 4.
    struct Row {
        gfx::Point at;
        int zone;
    };
    const Row rows[] = {{{0, 0}, 1},     {{36, 9}, 1},    {{37, 0}, 2},  {{74, 0}, 3},  {{111, 0}, 4},
                        {{148, 0}, 4},   {{149, 39}, 16}, {{0, 10}, 5},  {{0, 39}, 13}, {{60, 15}, 6},
                        {{100, 25}, 11}, {{148, 20}, 12}, {{50, 35}, 14}};
    for (const Row& row : rows)
        EXPECT_EQ(TiltZoneAt(row.at, 37, 10), row.zone) << row.at.x << "," << row.at.y;

    // The quad runs top-left, bottom-left, bottom-right, top-right. Unpressed, or pressed with
    // zone 0, gives the full 150 x 40 rectangle. Pressed with depth 3, the corners near the zone
    // move in: zone 1 moves only the top-left corner to (4, 1), the middle zone 7 moves all four,
    // and the bottom zone 14 moves the two bottom corners.
    const TiltQuad flat = TiltFace(150, 40, 3, 1, false);
    EXPECT_EQ(flat, (TiltQuad{{{0, 0}, {0, 40}, {150, 40}, {150, 0}}}));
    EXPECT_EQ(TiltFace(150, 40, 3, 1, true), (TiltQuad{{{4, 1}, {0, 40}, {150, 40}, {150, 0}}}));
    EXPECT_EQ(TiltFace(150, 40, 3, 7, true), (TiltQuad{{{4, 1}, {4, 39}, {146, 39}, {146, 1}}}));
    EXPECT_EQ(TiltFace(150, 40, 3, 14, true), (TiltQuad{{{0, 0}, {4, 39}, {146, 39}, {150, 0}}}));
    EXPECT_EQ(TiltFace(150, 40, 3, 0, true), flat);
}

// A press at (149, 5) is column 3, row 0 of the 37 x 10 zones, so zone 4 (top right). NearColour
// allows one step of rounding after unpremultiplying the face colour. The pressed-in top-right
// corner leaves the pixel at (149, 0) fully transparent.
TEST(TiltButton, PressPicksTheZoneAndNarrowButtonsDoNotDivideByZero) {
    HostWindow host;
    TiltButton wide;
    ASSERT_TRUE(wide.Create(host.hwnd, 0, 0, 150, 40, "确定"));
    EXPECT_EQ(wide.Fields().kindId, 1111111110);
    EXPECT_EQ(wide.Fields().animationInterval, 0);
    SendToControl(wide.GetHandle(), winsys::WM_LBUTTONDOWN, 0, PackWords(149, 5));
    EXPECT_EQ(wide.Zone(), 4);
    // The face is blue (0, 120, 215) at alpha 254; the pressed-in corner shows nothing.
    EXPECT_TRUE(testing::NearColour(PixelOf(wide, 10, 20), 0xFE0078D7)) << std::hex << PixelOf(wide, 10, 20);
    EXPECT_EQ(wide.Fields().canvas.Pixel(149, 0), 0u);

    // Narrower than 4 px: zones of 0 px. Every press still finds a zone.
    TiltButton narrow;
    // For a 3 x 3 button, each press at x = 0..2 is checked against TiltZoneIndex(x + 1, 3). The
    // point of the loop is that no press divides by a zone width of 0.
    ASSERT_TRUE(narrow.Create(host.hwnd, 0, 50, 3, 3, ""));
    for (int x = 0; x < 3; ++x) {
        SendToControl(narrow.GetHandle(), winsys::WM_LBUTTONDOWN, 0, PackWords(x, 2));
        EXPECT_EQ(narrow.Zone(), TiltZoneIndex(x + 1, 3));
    }
    // SetDepth returns the stored depth: 0 is raised to 1, and 5.9 is truncated to 5.
    EXPECT_EQ(narrow.SetDepth(0), 1);
    EXPECT_EQ(narrow.SetDepth(5.9f), 5);
}

// For a 200 px strip with 4 frames, each cell is 200 / 4 = 50 px. Frame k starts at 50 * k and is
// 50 - 2 = 48 px wide, the third argument being cut from each cell. A frame count of 0 or below
// gives a result that converts to false.
TEST(ImageListButton, StripFramesAndTheMissingFrameCount) {
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(StripFrame({200, 30}, 4, 2, k), (gfx::Rect{50 * k, 0, 48, 30})) << k;
    EXPECT_FALSE(StripFrame({200, 30}, 0, 2, 0));
    EXPECT_FALSE(StripFrame({200, 30}, -1, 2, 0));

    HostWindow host;
    ImageListButton button;
    ASSERT_TRUE(button.Create(host.hwnd, 0, 0, 40, 30, ""));
    EXPECT_EQ(button.Fields().kindId, 23);
    const gfx::Argb red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, grey = 0xFF808080;
    const auto strip = testing::BandsPng(200, 30, {red, green, blue, grey}, 50);
    // No frame count: no cell width, nothing drawn (and no division by zero).
    button.SetAll(strip, 0, 2);
    EXPECT_EQ(button.Fields().canvas.Pixel(20, 15), 0u);

    // Stretched over the 40 x 30 button, frame 0 (red) is the normal face, frame 1 (green) hover,
    // and frame 2 (blue) pressed.
    button.SetAll(strip, 4, 2, kDrawStretched);
    EXPECT_EQ(PixelOf(button, 20, 15), red);
    SendToControl(button.GetHandle(), UIM_MOUSE_ENTER);
    EXPECT_EQ(PixelOf(button, 20, 15), green);
    SendToControl(button.GetHandle(), winsys::WM_LBUTTONDOWN, 0, PackWords(3, 3));
    EXPECT_EQ(PixelOf(button, 20, 15), blue);
    SendToControl(button.GetHandle(), UIM_MOUSE_LEAVE);
    button.Disabled(true);
    button.Redraw();
    EXPECT_EQ(PixelOf(button, 20, 15), grey) << "the fourth frame is the disabled face";
    // Dropping to 3 frames repaints without Redraw, and the disabled face falls back to frame 0.
    button.FrameCount(3);
    EXPECT_EQ(PixelOf(button, 20, 15), red) << "without a fourth frame: the normal face";
}

// The default draw mode is stretched. With only a normal picture set, hover and pressed reuse it.
TEST(ImageButton, FallsBackToTheNormalPictureAndGreysTheDisabledCaption) {
    HostWindow host;
    ImageButton button;
    ASSERT_TRUE(button.Create(host.hwnd, 0, 0, 40, 30, ""));
    EXPECT_EQ(button.DrawMode(), kDrawStretched);
    const auto red = testing::BandsPng(4, 4, {0xFFFF0000}, 4);
    const auto grey = testing::BandsPng(4, 4, {0xFF808080}, 4);
    button.NormalImage(red);
    for (std::uint32_t message : {UIM_MOUSE_ENTER, winsys::WM_LBUTTONDOWN}) {
        SendToControl(button.GetHandle(), message, 0, PackWords(1, 1));
        EXPECT_EQ(PixelOf(button, 20, 15), 0xFFFF0000u) << message;
    }
    SendToControl(button.GetHandle(), UIM_MOUSE_LEAVE);
    // Disabled without a disabled picture: the toolkit redraws it (answer 0).
    EXPECT_EQ(SendToControl(button.GetHandle(), UIM_DISABLED_CHANGED, 0, 1), 0);
    button.DisabledImage(grey);
    button.Disabled(true);
    EXPECT_EQ(button.Fields().ownDisabledLook, 1);
    EXPECT_EQ(PixelOf(button, 20, 15), 0xFF808080u);
    // GridMargins truncates 3.7 to 3 in the first field and leaves the other three at 0.
    EXPECT_EQ(button.GridMargins(3.7f), (gfx::RectF{3, 0, 0, 0}));
}

// Sides are numbered 1 top, 2 right, 3 bottom, 4 left, and the dot moves clockwise from the
// default spot. On a 100 x 30 button it turns the corners at x 98 and y 26. An unknown side such
// as 9 becomes side 1 without moving the dot.
TEST(ThunderButton, GlowRunsClockwiseFromTheTopLeft) {
    GlowSpot spot;
    for (int i = 0; i < 16; ++i) spot = StepGlowDot(spot, 100, 30);
    EXPECT_EQ(spot, (GlowSpot{2, {98, 0}}));
    for (int i = 0; i < 5; ++i) spot = StepGlowDot(spot, 100, 30);
    EXPECT_EQ(spot, (GlowSpot{3, {98, 26}}));
    for (int i = 0; i < 17; ++i) spot = StepGlowDot(spot, 100, 30);
    EXPECT_EQ(spot, (GlowSpot{4, {0, 26}}));
    for (int i = 0; i < 5; ++i) spot = StepGlowDot(spot, 100, 30);
    EXPECT_EQ(spot, (GlowSpot{1, {0, 0}}));
    EXPECT_EQ(StepGlowDot(GlowSpot{9, {5, 5}}, 100, 30), (GlowSpot{1, {5, 5}}));

    // Each face takes a 13 x 28 cell of the sprite, with cells 14 px apart: normal at x 0, hover
    // at 14, pressed at 28.
    EXPECT_EQ(ThunderFrame(kFaceNormal), (gfx::Rect{0, 0, 13, 28}));
    EXPECT_EQ(ThunderFrame(kFaceHover), (gfx::Rect{14, 0, 13, 28}));
    EXPECT_EQ(ThunderFrame(kFacePressed), (gfx::Rect{28, 0, 13, 28}));
}

// An opaque pixel at (50, 12) right after Create shows that the sprite face was drawn. Focus
// starts the glow, and one glow tick moves the dot to (12, 0) on the top side. KillFocus stops it,
// and focusing again starts over from GlowSpot{}.
TEST(ThunderButton, FocusStartsTheGlowAndTheSpriteDrawsTheFace) {
    HostWindow host;
    ThunderButton button;
    ASSERT_TRUE(button.Create(host.hwnd, 0, 0, 100, 30, "Go"));
    EXPECT_EQ(button.Fields().kindId, 22);
    EXPECT_FALSE(button.Fields().drawTabStop);
    EXPECT_EQ(gfx::AlphaOf(button.Fields().canvas.Pixel(50, 12)), 255u) << "the sprite's face";
    button.SetFocus();
    ASSERT_TRUE(button.GlowRunning());
    // The control's own TimerId goes in wParam, so the tick is taken as the glow timer's.
    SendToControl(button.GetHandle(), winsys::WM_TIMER, button.TimerId());
    EXPECT_EQ(button.Glow(), (GlowSpot{1, {12, 0}}));
    button.KillFocus();
    EXPECT_FALSE(button.GlowRunning());
    button.SetFocus();
    EXPECT_EQ(button.Glow(), GlowSpot{});
}

}  // namespace
}  // namespace orvane
