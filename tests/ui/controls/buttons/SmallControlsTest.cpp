// The flat buttons, the group box, the progress bar and the link on the display-less window
// system.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ButtonsTestSupport.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Message.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Link.h"
#include "ui/controls/Progress.h"
#include "ui/controls/RippleButton.h"
#include "ui/controls/TileButton.h"

namespace orvane {
namespace {

using testing::HostWindow;
using testing::PixelOf;

TEST(RippleButton, DefaultsAndTwentySevenStepsThenStop) {
    HostWindow host;
    GroupBox box;
    ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 300, 200, "box"));
    RippleButton button;
    // Inside another control: the timer still reaches the button by its handle.
    ASSERT_TRUE(button.Create(box, 10, 30, 120, 40, {.backColor = 0, .rippleColor = 0x00FF8000}));
    EXPECT_EQ(button.Fields().kindId, 1063750239);
    EXPECT_EQ(button.Fields().kindName, "165944396");
    // With backColor 0 the face at (2, 2) is this opaque colour; the step-13 check below compares
    // against it.
    EXPECT_EQ(PixelOf(button, 2, 2), 0xFF0088FFu);

    // PackWords carries the press point (60, 20), and the disc's left edge follows that point.
    SendToControl(button.GetHandle(), winsys::WM_LBUTTONDOWN, 0, PackWords(60, 20));
    ASSERT_TRUE(button.RippleRunning());
    // Each WM_TIMER sent with the button's own timer id advances one ripple step; the 27th is the
    // step NextRippleFrame reports as finished.
    for (int step = 1; step <= 27; ++step) {
        ASSERT_TRUE(button.RippleRunning()) << step;
        SendToControl(button.GetHandle(), winsys::WM_TIMER, button.TimerId());
        // At step 13 eased is 0.488072, so the disc is int(120 × 0.488) = 58 wide from x = int(60
        // - 29.3) = 30, which covers the press point at x 60.
        if (step == 13) {
            // The disc (opaque 0xFF0080FF at alpha 61) over the blue face at the press point.
            const gfx::Argb mixed = PixelOf(button, 60, 20);
            EXPECT_NE(mixed, 0xFF0088FFu);
            EXPECT_EQ(gfx::AlphaOf(mixed), 255u);
        }
    }
    EXPECT_FALSE(button.RippleRunning());
    // The finishing frame resets progress to 0, so the next press starts afresh.
    EXPECT_EQ(button.RippleProgress(), 0);

    // A new text during a ripple stops it and keeps its progress for the next press.
    SendToControl(button.GetHandle(), winsys::WM_LBUTTONDOWN, 0, PackWords(0, 0));
    SendToControl(button.GetHandle(), winsys::WM_TIMER, button.TimerId());
    button.SetText("启动游戏");
    EXPECT_FALSE(button.RippleRunning());
    // One timer step from 0 leaves progress at 0.038, and stopping keeps that value instead of
    // resetting it.
    EXPECT_NEAR(button.RippleProgress(), 0.038, 1e-9);
}

TEST(RippleButton, TheWindowTimerDrivesTheRippleToItsEnd) {
    HostWindow host;
    RippleButton button;
    ASSERT_TRUE(button.Create(host.hwnd, 0, 0, 100, 40));
    SendToControl(button.GetHandle(), winsys::WM_LBUTTONDOWN, 0, PackWords(50, 20));
    // Polled in short naps: 27 steps at the window system's shortest interval.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // No timer messages are sent here. SleepPumping dispatches pending messages while it naps, so
    // the window system's own timer must deliver every step; the 10-second deadline keeps a
    // stalled timer from hanging the test.
    while (button.RippleRunning() && std::chrono::steady_clock::now() < deadline)
        winsys::SleepPumping(std::chrono::milliseconds(5));
    EXPECT_FALSE(button.RippleRunning());
    EXPECT_EQ(button.RippleProgress(), 0);
}

TEST(TileButton, EnterPressReleaseLeave) {
    HostWindow host;
    TileButton tile;
    ASSERT_TRUE(
        tile.Create(host.hwnd, 0, 0, 100, 60, 0xFF00AA00,
                    {.normalColor = 0xFF202020, .pressedColor = 0xFFAA0000, .text = {.text = "Tile"}}));
    EXPECT_EQ(tile.Fields().animationFrames, 10);
    EXPECT_EQ(tile.Fields().animationInterval, 20);
    const ControlHandle h = tile.GetHandle();
    struct Step {
        std::uint32_t message;
        std::uint32_t state;
        gfx::Argb face;
    };
    // Enter shows the hover colour passed as Create's sixth argument. Press switches to
    // pressedColor, and release keeps it while the pointer is still inside. Leave returns
    // normalColor.
    const Step steps[] = {{UIM_MOUSE_ENTER, 128, 0xFF00AA00},
                          {winsys::WM_LBUTTONDOWN, 8, 0xFFAA0000},
                          {winsys::WM_LBUTTONUP, 8, 0xFFAA0000},
                          {UIM_MOUSE_LEAVE, 0, 0xFF202020}};
    for (const Step& step : steps) {
        SendToControl(h, step.message, 0, PackWords(3, 3));
        EXPECT_EQ(tile.TileState(), step.state) << step.message;
        EXPECT_EQ(PixelOf(tile, 2, 2), step.face) << step.message;
    }
    TileButton clear;
    ASSERT_TRUE(clear.Create(host.hwnd, 0, 70, 50, 20, 0));
    SendToControl(clear.GetHandle(), UIM_MOUSE_ENTER);
    EXPECT_EQ(clear.Fields().canvas.Pixel(1, 1), 0u) << "hover has no default colour";
}

TEST(GroupBox, TitleGapPerAlignment) {
    // A left title starts 8 px in. Centred, (200 - 41) / 2 = 79.5 truncates to 79. Right-aligned,
    // 200 - 8 - 40 = 152 keeps the same 8 px inset.
    EXPECT_EQ(TitleGap(kTitleLeft, 200, 40, 16), (gfx::RectF{8, 0, 40, 16}));
    EXPECT_EQ(TitleGap(kTitleCentre, 200, 41, 16), (gfx::RectF{79, 0, 41, 16}));
    EXPECT_EQ(TitleGap(kTitleRight, 200, 40, 16), (gfx::RectF{152, 0, 40, 16}));
    // An alignment value outside the named ones lands where the right alignment does.
    EXPECT_EQ(TitleGap(7, 200, 40, 16), (gfx::RectF{152, 0, 40, 16}));
    // A zero-size title still gets its gap at x 8, of zero width and height.
    EXPECT_EQ(TitleGap(kTitleLeft, 200, 0, 0), (gfx::RectF{8, 0, 0, 0}));
}

TEST(GroupBox, BorderStopsAtTheTitle) {
    HostWindow host;
    GroupBox box;
    ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 200, 100, "设置", {.lineColor = 0xFF0000FF}));
    const gfx::Size title = box.TitleSize();
    ASSERT_GT(title.width, 0);
    // The top border runs through the middle of the title's height, so that row is the one sampled
    // along the top edge.
    const int line = title.height / 2;
    EXPECT_EQ(PixelOf(box, 0, line + 20), 0xFF0000FFu) << "left edge";
    EXPECT_EQ(PixelOf(box, 4, line), 0xFF0000FFu) << "top edge before the title";
    EXPECT_NE(PixelOf(box, 8 + title.width / 2, line), 0xFF0000FFu) << "no border under the title";
    EXPECT_EQ(PixelOf(box, 8 + title.width + 3, line), 0xFF0000FFu) << "top edge after the title";
    // TitleA sets the title and answers the title now held.
    EXPECT_EQ(box.TitleA("新标题"), "新标题");

    GroupBox empty;
    ASSERT_TRUE(empty.Create(host.hwnd, 0, 110, 100, 50, "", {.lineColor = 0xFF0000FF}));
    EXPECT_EQ(PixelOf(empty, 50, 0), 0xFF0000FFu) << "an empty title leaves the border whole at the top";
}

// A page's look: clear ground and clear line leave every pixel clear, while a clear ground under a
// coloured line still shows the line.
TEST(GroupBox, ClearColoursDrawNothing) {
    HostWindow host;
    GroupBox page, framed;
    ASSERT_TRUE(
        page.Create(host.hwnd, 0, 0, 120, 80, "", {.backColor = 0x00FFFFFF, .lineColor = 0x00FFFFFF}));
    ASSERT_TRUE(
        framed.Create(host.hwnd, 0, 90, 120, 80, "", {.backColor = 0x00FFFFFF, .lineColor = 0xFF0000FF}));
    // Every third pixel in both directions is sampled, and each must be exactly 0.
    for (int y = 0; y < 80; y += 3)
        for (int x = 0; x < 120; x += 3) ASSERT_EQ(PixelOf(page, x, y), 0u) << x << "," << y;
    EXPECT_EQ(PixelOf(framed, 0, 40), 0xFF0000FFu);
    // Inside the frame the clear ground leaves the pixel at 0; only the border column at x 0
    // carries the line colour.
    EXPECT_EQ(PixelOf(framed, 60, 40), 0u);
}

// A canvas its paints leave all clear is not read when the window composes; once a paint draws on
// it, it is composed again like any other.
TEST(GroupBox, ClearCanvasesComposeOnceDrawnOn) {
    constexpr gfx::Argb kGround = 0xFF203040;
    HostWindow host;
    // The window's background is filled with kGround, so a canvas that is skipped in composition
    // shows as kGround.
    host.window.Record().background.Fill(kGround);
    GroupBox page, titled;
    ImageBox box;
    ASSERT_TRUE(
        page.Create(host.hwnd, 0, 0, 120, 80, "", {.backColor = 0x00FFFFFF, .lineColor = 0x00FFFFFF}));
    ASSERT_TRUE(titled.Create(host.hwnd, 0, 90, 120, 80, "T",
                              {.textColor = 0xFF000000, .backColor = 0x00FFFFFF, .lineColor = 0x00FFFFFF}));
    // The image box spans x 130 to 190, so (160, 30) samples it and (60, 40) samples page.
    ASSERT_TRUE(box.Create(host.hwnd, 130, 0, 60, 60, {}, {.backColor = 0x00FFFFFF}));
    EXPECT_TRUE(page.Fields().canvasBlank);
    EXPECT_TRUE(box.Fields().canvasBlank);
    EXPECT_FALSE(titled.Fields().canvasBlank) << "its title is drawn";
    // Composes the whole 400 x 300 region again before each read, so every call reflects the
    // canvases' current flags and pixels.
    auto composed = [&](int x, int y) {
        host.window.ComposeRegion({0, 0, 400, 300}, false);
        return host.window.Fields().backBuffer.Pixel(x, y);
    };
    EXPECT_EQ(composed(60, 40), kGround);
    EXPECT_EQ(composed(160, 30), kGround);

    // An opaque back colour makes the paint draw, which clears canvasBlank, and the canvas then
    // covers the ground.
    page.BackColor(0xFF00FF00);
    box.BackColor(0xFFFF0000);
    EXPECT_FALSE(page.Fields().canvasBlank);
    EXPECT_FALSE(box.Fields().canvasBlank);
    EXPECT_EQ(composed(60, 40), 0xFF00FF00u);
    EXPECT_EQ(composed(160, 30), 0xFFFF0000u);
    // Cleared again, the canvases hold clear pixels, not a blank canvas: composed as such.
    page.BackColor(0x00FFFFFF);
    // canvasBlank does not come back once cleared; the pixel still reads kGround because clear
    // pixels composed over the ground leave it unchanged.
    EXPECT_FALSE(page.Fields().canvasBlank);
    EXPECT_EQ(composed(60, 40), kGround);
}

TEST(Progress, BarLengths) {
    // A one-pixel border comes off each side. 202 wide leaves 200, and 50 of the range 0..100
    // fills 100 of it. Vertically, 102 leaves 100, and 25 gives a bar 25 tall.
    EXPECT_EQ(ProgressBarRect({0, 0, 202, 20}, 50, 0, 100, false), (gfx::RectF{1, 1, 100, 18}));
    EXPECT_EQ(ProgressBarRect({0, 0, 20, 102}, 25, 0, 100, true), (gfx::RectF{1, 75, 18, 25}));
    // 150 of 100 gives 150% of 200 = 300, past the inner width.
    EXPECT_EQ(ProgressBarRect({0, 0, 202, 20}, 150, 0, 100, false).width, 300) << "not clamped";
    // An empty range: no division by zero, an empty bar.
    EXPECT_EQ(ProgressBarRect({0, 0, 202, 20}, 5, 5, 5, false).width, 0);
    // Even a position outside two equal ends gives a bar of 0.
    EXPECT_EQ(ProgressBarRect({0, 0, 20, 102}, 7, 5, 5, true).height, 0);

    HostWindow host;
    Progress bar;
    ASSERT_TRUE(
        bar.Create(host.hwnd, 0, 0, 202, 20,
                   {.position = 50, .firstColor = 0xFFFF0000, .secondColor = 0xFFFF0000, .cornerRadius = 0}));
    EXPECT_EQ(bar.BarLength(), 100);
    EXPECT_EQ(PixelOf(bar, 50, 10), 0xFFFF0000u);
    // x 150 is past the end of the 100-pixel bar.
    EXPECT_NE(PixelOf(bar, 150, 10), 0xFFFF0000u);
    Progress flat;
    ASSERT_TRUE(flat.Create(host.hwnd, 0, 30, 100, 20, {.position = 3, .minimum = 3, .maximum = 3}));
    EXPECT_EQ(flat.BarLength(), 0);
}

// An absent or unreadable file gives an empty string, which the final check would then reject.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Link, ColoursAndTheOpenerLog) {
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("orvane-link-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(log);
    ::setenv("ORVANE_OPEN_URL_LOG", log.c_str(), 1);
    HostWindow host;
    Link link;
    ASSERT_TRUE(link.Create(host.hwnd, 0, 0, 120, 20, "mail", {.textColor = 0xFFFF0000}));
    EXPECT_EQ(link.Fields().kindId, 8);
    // NormalColor keeps the textColor given at creation, while TextColor switches to the hover and
    // visited colours.
    EXPECT_EQ(link.NormalColor(), 0xFFFF0000u);
    const ControlHandle h = link.GetHandle();

    SendToControl(h, UIM_MOUSE_ENTER);
    EXPECT_EQ(link.TextColor(), kLinkHoverColour);
    EXPECT_TRUE(link.FontStyle() & kFontStyleUnderline);
    // No address: nothing opens, the hover colour stays until the mouse leaves.
    SendToControl(h, UIM_CLICK, 0, PackWords(2, 2));
    EXPECT_TRUE(link.Visited());
    EXPECT_EQ(link.TextColor(), kLinkHoverColour);
    SendToControl(h, UIM_MOUSE_LEAVE);
    EXPECT_EQ(link.TextColor(), kLinkVisitedColour);
    EXPECT_FALSE(link.FontStyle() & kFontStyleUnderline);

    // In mode 2 the click sends the address with a mailto: prefix.
    link.Url("someone@example.com");
    EXPECT_FALSE(link.IsWebAddress(2));
    SendToControl(h, UIM_CLICK, 0, PackWords(2, 2));
    // Mode 1 with the next address writes nothing to the log, so the log holds the mail line
    // alone.
    link.IsWebAddress(1);
    link.Url("javascript:alert(1)");
    SendToControl(h, UIM_CLICK, 0, PackWords(2, 2));
    EXPECT_EQ(ReadAll(log), "mailto:someone@example.com\n") << "only the mail address reaches the opener";
    ::unsetenv("ORVANE_OPEN_URL_LOG");
    std::filesystem::remove(log);
}

}  // namespace
}  // namespace orvane
