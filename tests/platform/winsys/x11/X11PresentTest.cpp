// Presentation through a real X server: what is read back from the window, and its outline.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>

#include <functional>
#include <string>

#include "X11TestSupport.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/x11/Pixels.h"
#include "platform/winsys/x11/X11Backend.h"

namespace orvane::winsys {
namespace {

using namespace testing;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A stand-in compositing manager: a connection of its own that owns the manager's selection until
// it is closed.
Display* StandInCompositingManager() {
    Display* manager = XOpenDisplay(nullptr);
    Window owner = XCreateSimpleWindow(manager, DefaultRootWindow(manager), 0, 0, 1, 1, 0, 0, 0);
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(manager));
    const Atom selection = XInternAtom(manager, name.c_str(), False);
    XSetSelectionOwner(manager, selection, owner, CurrentTime);
    XSync(manager, False);
    return manager;
}

// A window's raw 32-bit pixels (alpha included), of any size.
std::vector<std::uint32_t> ReadRawSized(Window xwin, int width, int height) {
    XSync(Driver(), False);
    XImage* image = XGetImage(Driver(), xwin, 0, 0, width, height, AllPlanes, ZPixmap);
    std::vector<std::uint32_t> pixels;
    if (!image) return pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return pixels;
}

// A window's pixels as the server has them, alpha left out, of any size.
std::vector<std::uint32_t> ReadBackSized(Window xwin, int width, int height) {
    auto pixels = ReadRawSized(xwin, width, height);
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

// The window's raw 32-bit pixels (alpha included).
std::vector<std::uint32_t> ReadRaw(Window xwin) {
    return ReadRawSized(xwin, kWidth, kHeight);
}

// The window's pixels as the server has them, alpha left out.
std::vector<std::uint32_t> ReadBack(Window xwin) {
    auto pixels = ReadRaw(xwin);
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

// Which pixels of the window its bounding shape covers.
std::vector<bool> ShapeMask(Window xwin) {
    XSync(Driver(), False);
    std::vector<bool> mask(kWidth * kHeight, false);
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(Driver(), xwin, ShapeBounding, &count, &ordering);
    for (int i = 0; i < count; ++i)
        for (int y = rects[i].y; y < rects[i].y + rects[i].height; ++y)
            for (int x = rects[i].x; x < rects[i].x + rects[i].width; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) mask[y * kWidth + x] = true;
    if (rects) XFree(rects);
    return mask;
}

std::vector<bool> MaskOf(const Region& region) {
    std::vector<bool> mask(kWidth * kHeight, false);
    for (const Rect& r : region)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) mask[y * kWidth + x] = true;
    return mask;
}

// Frames go through the connection until the thread is idle, then through memory shared with the
// server where it has MIT-SHM: both show what was presented, whole and in part, and an exposure
// just after the move shows the last frame again.
TEST(X11Present, ReadingBackGivesWhatWasPresented) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(200, 200, kWidth, kHeight));
    int shmMajor = 0, shmMinor = 0;
    Bool shmPixmaps = False;
    const bool serverShares = XShmQueryVersion(Driver(), &shmMajor, &shmMinor, &shmPixmaps);
    for (const bool idle : {false, true}) {
        SCOPED_TRACE(idle ? "after idle" : "first frames");
        const std::uint32_t shift = idle ? 1 : 0;
        std::vector<std::uint32_t> pixels(kWidth * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[y * kWidth + x] = 0xFF000000 | (x * 4) << 16 | (y * 5) << 8 | ((x + y + shift) & 0xFF);
        ASSERT_TRUE(
            PresentPixels(window.id(), {pixels.data(), kWidth, kHeight, kWidth}, {0, 0, kWidth, kHeight}));
        // Until the thread has been idle (waiting below may make it so), nothing is shared.
        if (!idle) {
            EXPECT_FALSE(testing::Backend()->SharesImage(window.id()));
        }
        std::vector<std::uint32_t> expected;
        for (std::uint32_t p : pixels) expected.push_back(p & 0xFFFFFF);
        // The server takes our requests in its own time; the driver looks until they are in.
        EXPECT_TRUE(PumpUntil([&] { return ReadBack(window.xwin()) == expected; }));
        if (idle) {
            testing::Backend()->Idle();
            EXPECT_EQ(testing::Backend()->SharesImage(window.id()), serverShares);
            // Cleared by the driver, the window is exposed and shows the kept frame again.
            XClearArea(Driver(), window.xwin(), 0, 0, 0, 0, True);
            XSync(Driver(), False);
            EXPECT_TRUE(PumpUntil([&] { return ReadBack(window.xwin()) == expected; }));
        }

        // A partial update changes only its rectangle.
        std::vector<std::uint32_t> second(kWidth * kHeight, 0xFF00FF00 | shift);
        ASSERT_TRUE(PresentPixels(window.id(), {second.data(), kWidth, kHeight, kWidth}, {10, 10, 20, 15}));
        std::vector<std::uint32_t> after;
        EXPECT_TRUE(PumpUntil([&] {
            after = ReadBack(window.xwin());
            return after[12 * kWidth + 15] == (0x00FF00u | shift);
        }));
        EXPECT_EQ(after[0], expected[0]);
        EXPECT_EQ(after[20 * kWidth + 30], expected[20 * kWidth + 30]);
    }
}

// Frames sent through the connection go partly as fills of their plain parts: whatever the mix
// of plain and varied parts, and wherever the presented area's edges fall, the window holds
// exactly the presented pixels, alpha included, and outside the area what it held before.
TEST(X11Present, PlainPartsOfAFrameArriveAsPresented) {
    ORVANE_REQUIRE_DISPLAY();
    // Neither side a multiple of the tiles a frame is split into.
    constexpr int kW = 150;
    constexpr int kH = 70;
    const auto gradient = [](int x, int y) {
        return 0xFF000000u | static_cast<std::uint32_t>(x * 7 & 0xFF) << 16 |
               static_cast<std::uint32_t>(y * 3 & 0xFF) << 8 | static_cast<std::uint32_t>((x ^ y) & 0xFF);
    };
    struct Case {
        const char* name;
        std::function<std::uint32_t(int, int)> pixel;
        Rect area;
    };
    const std::vector<Case> cases = {
        {"one value", [](int, int) { return 0xFFC8C8C8u; }, {0, 0, kW, kH}},
        {"ground with a varied patch",
         [&](int x, int y) { return x >= 37 && x < 75 && y >= 9 && y < 30 ? gradient(x, y) : 0xFF202830u; },
         {0, 0, kW, kH}},
        {"varied everywhere", gradient, {0, 0, kW, kH}},
        {"one odd pixel per band",
         [](int x, int y) { return x == (y * 13) % kW ? 0xFF0000FFu : 0xFFFFFFFFu; },
         {0, 0, kW, kH}},
        {"blocks of values off the tiles",
         [](int x, int y) {
             return 0xFF000000u | static_cast<std::uint32_t>((x / 7 + y / 5) % 3) * 0x405060u;
         },
         {0, 0, kW, kH}},
        {"part, edges off the tiles",
         [&](int x, int y) { return y > 40 && x > 100 ? gradient(x, y) : 0xFF336699u; },
         {13, 5, 141, 67}},
        {"part, one column",
         [](int, int y) { return y < 35 ? 0xFF112233u : 0xFF445566u; },
         {149, 0, 150, kH}},
        {"part, one pixel", [](int, int) { return 0xFF778899u; }, {77, 33, 78, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window: its first frames go through the connection, before anything is shared.
        LoggedWindow window(Rect::FromXywh(200, 200, kW, kH));
        std::vector<std::uint32_t> before(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) before[y * kW + x] = gradient(x + 1, y);
        ASSERT_TRUE(PresentPixels(window.id(), {before.data(), kW, kH, kW}, {0, 0, kW, kH}));
        std::vector<std::uint32_t> frame(kW * kH);
        std::vector<std::uint32_t> expected = before;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                frame[y * kW + x] = c.pixel(x, y);
                if (c.area.Contains({x, y})) expected[y * kW + x] = frame[y * kW + x];
            }
        ASSERT_TRUE(PresentPixels(window.id(), {frame.data(), kW, kH, kW}, c.area));
        EXPECT_FALSE(testing::Backend()->SharesImage(window.id()));
        std::vector<std::uint32_t> shown;
        EXPECT_TRUE(PumpUntil([&] {
            shown = ReadRawSized(window.xwin(), kW, kH);
            return shown == expected;
        }));
        for (std::size_t i = 0; i < shown.size() && i < expected.size(); ++i)
            if (shown[i] != expected[i]) {
                ADD_FAILURE() << "first difference at (" << i % kW << ", " << i / kW << "): " << std::hex
                              << shown[i] << " instead of " << expected[i];
                break;
            }
    }
}

// A composed translucent window keeps its pixels' alpha where a plain part went as a fill.
TEST(X11Present, PlainTranslucentPartsKeepTheirAlpha) {
    ORVANE_REQUIRE_DISPLAY();
    if (testing::Backend()->Compositing()) GTEST_SKIP() << "a real compositing manager runs";
    Display* manager = StandInCompositingManager();
    ASSERT_TRUE(PumpUntil([&] { return testing::Backend()->Compositing(); }));
    {
        constexpr int kW = 100;
        constexpr int kH = 40;
        LoggedWindow window(Rect::FromXywh(200, 200, kW, kH), WS_EX_LAYERED);
        // White at alpha 200, premultiplied, with a fainter caption-like patch.
        std::vector<std::uint32_t> pixels(kW * kH, 0xC8C8C8C8u);
        for (int y = 5; y < 12; ++y)
            for (int x = 40; x < 61; ++x) pixels[y * kW + x] = 0x80000000u | static_cast<std::uint32_t>(x);
        ASSERT_TRUE(UpdateLayeredWindow(window.id(), {pixels.data(), kW, kH, kW}));
        EXPECT_TRUE(PumpUntil([&] { return ReadRawSized(window.xwin(), kW, kH) == pixels; }));
    }
    XCloseDisplay(manager);
    ASSERT_TRUE(PumpUntil([&] { return !testing::Backend()->Compositing(); }));
}

// Blacks the window out through the driver's connection, then tells it that it was exposed, as
// the server does once it has lost what the window showed.
void BlackOutAndExpose(Window xwin, int width, int height) {
    const GC gc = XCreateGC(Driver(), xwin, 0, nullptr);
    XSetForeground(Driver(), gc, 0xFF000000u);
    XFillRectangle(Driver(), xwin, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(Driver(), gc);
    XEvent event{};
    event.xexpose.type = Expose;
    event.xexpose.window = xwin;
    event.xexpose.width = width;
    event.xexpose.height = height;
    XSendEvent(Driver(), xwin, False, ExposureMask, &event);
    XSync(Driver(), False);
}

// A flattened translucent frame that goes mostly as fills is written into the window's image only
// where its pixels are sent; whatever uses the image next still finds the whole frame: a part
// presented alone, the move into memory shared with the server at an idle moment, an exposure.
TEST(X11Present, AFlattenedFrameOfPlainPartsIsWholeForWhateverUsesItNext) {
    ORVANE_REQUIRE_DISPLAY();
    if (testing::Backend()->Compositing()) GTEST_SKIP() << "a compositing manager shows translucency itself";
    constexpr int kW = 150;
    constexpr int kH = 70;
    // A translucent ground (inside the outline) with an opaque varied patch off the tiles.
    const auto frame = [](std::uint32_t shift) {
        std::vector<std::uint32_t> pixels(kW * kH, 0xC8C8C8C8u - shift * 0x01010100u);
        for (int y = 9; y < 30; ++y)
            for (int x = 37; x < 75; ++x)
                pixels[y * kW + x] = 0xFF000000u | static_cast<std::uint32_t>(x * 7 & 0xFF) << 16 |
                                     static_cast<std::uint32_t>(y * 3 & 0xFF) << 8 | ((x ^ y) + shift);
        return pixels;
    };
    const auto shownOf = [](const std::vector<std::uint32_t>& pixels) {
        std::vector<std::uint32_t> shown(pixels.size());
        x11::CopyPixels({pixels.data(), kW, kH, kW}, {0, 0, kW, kH}, shown.data(), kW, true);
        for (std::uint32_t& p : shown) p &= 0xFFFFFF;
        return shown;
    };
    LoggedWindow parted(Rect::FromXywh(200, 200, kW, kH), WS_EX_LAYERED);
    LoggedWindow whole(Rect::FromXywh(400, 200, kW, kH), WS_EX_LAYERED);

    // Nothing waits between the frames and what follows them, so nothing is shared before.
    const std::vector<std::uint32_t> first = frame(0);
    ASSERT_TRUE(UpdateLayeredWindow(parted.id(), {first.data(), kW, kH, kW}));
    const std::vector<std::uint32_t> part(kW * kH, 0xFF00FF00u);
    ASSERT_TRUE(PresentPixels(parted.id(), {part.data(), kW, kH, kW}, {100, 40, 120, 50}));
    std::vector<std::uint32_t> partedShows = shownOf(first);
    for (int y = 40; y < 50; ++y)
        for (int x = 100; x < 120; ++x) partedShows[y * kW + x] = 0x00FF00u;
    const std::vector<std::uint32_t> second = frame(1);
    ASSERT_TRUE(UpdateLayeredWindow(whole.id(), {second.data(), kW, kH, kW}));
    std::vector<std::uint32_t> wholeShows = shownOf(second);
    testing::Backend()->Idle();

    for (const auto& [window, shows] : {std::pair{&parted, &partedShows}, std::pair{&whole, &wholeShows}}) {
        SCOPED_TRACE(window == &parted ? "a part presented after the frame" : "the frame alone");
        EXPECT_TRUE(PumpUntil([&] { return ReadBackSized(window->xwin(), kW, kH) == *shows; }));
        BlackOutAndExpose(window->xwin(), kW, kH);
        EXPECT_TRUE(PumpUntil([&] { return ReadBackSized(window->xwin(), kW, kH) == *shows; }));
    }
}

TEST(X11Present, AShapedWindowsOutlineEqualsItsRegion) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(200, 200, kWidth, kHeight));
    const Region region{{0, 0, kWidth, 20}, {10, 20, 40, kHeight}};
    ASSERT_TRUE(SetWindowRegion(window.id(), region, false));
    EXPECT_TRUE(PumpUntil([&] { return ShapeMask(window.xwin()) == MaskOf(region); }));
    SetWindowRegion(window.id(), std::nullopt, false);
    EXPECT_TRUE(PumpUntil([&] { return ShapeMask(window.xwin()) == MaskOf({{0, 0, kWidth, kHeight}}); }));
}

TEST(X11Present, TranslucentPicturesWithoutACompositorAreFlattenedAndShaped) {
    ORVANE_REQUIRE_DISPLAY();
    if (testing::Backend()->Compositing()) GTEST_SKIP() << "a compositing manager shows translucency itself";
    LoggedWindow window(Rect::FromXywh(200, 200, kWidth, kHeight), WS_EX_LAYERED);
    // A faint shadow around an opaque content with a half-transparent band.
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0x20000000);
    for (int y = 8; y < 40; ++y)
        for (int x = 8; x < 56; ++x) pixels[y * kWidth + x] = y < 16 ? 0xC0603000 : 0xFF336699;
    const PixelView view{pixels.data(), kWidth, kHeight, kWidth};
    ASSERT_TRUE(UpdateLayeredWindow(window.id(), view));
    EXPECT_TRUE(PumpUntil([&] { return ShapeMask(window.xwin()) == MaskOf({{8, 8, 56, 40}}); }));
    std::vector<std::uint32_t> shown;
    EXPECT_TRUE(PumpUntil([&] {
        shown = ReadBack(window.xwin());
        return shown[20 * kWidth + 20] == 0x336699u;
    }));
    // 0xC0 opaque over white: each channel gains a quarter of white.
    EXPECT_EQ(shown[10 * kWidth + 20], 0x9F6F3Fu);
}

TEST(X11Present, AComingCompositorShowsTranslucencyAndAGoingOneFlattensAgain) {
    ORVANE_REQUIRE_DISPLAY();
    if (testing::Backend()->Compositing()) GTEST_SKIP() << "a real compositing manager runs";
    LoggedWindow window(Rect::FromXywh(200, 200, kWidth, kHeight), WS_EX_LAYERED);
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0x40102030);
    ASSERT_TRUE(UpdateLayeredWindow(window.id(), {pixels.data(), kWidth, kHeight, kWidth}));
    EXPECT_TRUE(PumpUntil([&] { return ShapeMask(window.xwin()) == MaskOf({}); }));
    Display* manager = StandInCompositingManager();
    ASSERT_TRUE(PumpUntil([&] { return testing::Backend()->Compositing(); }));
    // The last picture came again, with its alpha, and nothing cut away.
    EXPECT_TRUE(PumpUntil([&] {
        const auto raw = ReadRaw(window.xwin());
        return !raw.empty() && raw[5 * kWidth + 5] == 0x40102030u;
    }));
    EXPECT_TRUE(PumpUntil([&] { return ShapeMask(window.xwin()) == MaskOf({{0, 0, kWidth, kHeight}}); }));
    XCloseDisplay(manager);
    ASSERT_TRUE(PumpUntil([&] { return !testing::Backend()->Compositing(); }));
    EXPECT_TRUE(PumpUntil([&] { return ShapeMask(window.xwin()) == MaskOf({}); }));
}

// What a backend asks the server at its start (the SHAPE extension, the compositing manager)
// is answered before its first frame: a manager running then shows translucency from the start,
// and without one the first frame is cut to its outline, neither waiting for an idle moment.
TEST(X11Present, ABackendKnowsTheCompositorAndTheOutlineExtensionFromItsStart) {
    ORVANE_REQUIRE_DISPLAY();
    if (testing::Backend()->Compositing()) GTEST_SKIP() << "a real compositing manager runs";
    Display* manager = StandInCompositingManager();
    const auto composed = std::dynamic_pointer_cast<x11::X11Backend>(OpenX11Backend());
    ASSERT_TRUE(composed);
    EXPECT_TRUE(composed->Compositing());
    XCloseDisplay(manager);
    const auto opened = std::dynamic_pointer_cast<x11::X11Backend>(OpenX11Backend());
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->Compositing());
    const WindowId id{1};  // the backend's own name for its window: any will do
    ASSERT_TRUE(opened->CreateWindow({.id = id,
                                      .title = "outline",
                                      .rect = Rect::FromXywh(200, 200, kWidth, kHeight),
                                      .exStyle = WS_EX_LAYERED}));
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0);
    for (int y = 4; y < 30; ++y)
        for (int x = 6; x < 50; ++x) pixels[y * kWidth + x] = 0xFF336699;
    opened->Present(id, {pixels.data(), kWidth, kHeight, kWidth}, {0, 0, kWidth, kHeight}, true);
    XSync(opened->display(), False);
    EXPECT_EQ(ShapeMask(opened->NativeHandle(id)), MaskOf({{6, 4, 50, 30}}));
}

// A picture whose flattening cannot be undone (a colour above its alpha) still comes back whole.
TEST(X11Present, AComingCompositorShowsAPictureWithColoursAboveTheirAlpha) {
    ORVANE_REQUIRE_DISPLAY();
    if (testing::Backend()->Compositing()) GTEST_SKIP() << "a real compositing manager runs";
    LoggedWindow window(Rect::FromXywh(200, 200, kWidth, kHeight), WS_EX_LAYERED);
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0x40102030);
    pixels[7 * kWidth + 9] = 0x40FF2030;
    ASSERT_TRUE(UpdateLayeredWindow(window.id(), {pixels.data(), kWidth, kHeight, kWidth}));
    Display* manager = StandInCompositingManager();
    ASSERT_TRUE(PumpUntil([&] { return testing::Backend()->Compositing(); }));
    EXPECT_TRUE(PumpUntil([&] { return ReadRaw(window.xwin()) == pixels; }));
    XCloseDisplay(manager);
    ASSERT_TRUE(PumpUntil([&] { return !testing::Backend()->Compositing(); }));
}

}  // namespace
}  // namespace orvane::winsys
