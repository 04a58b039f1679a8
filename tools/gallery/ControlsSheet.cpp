// Writes a sheet of the toolkit's basic kinds in their states, composed by a toolkit window with
// the program's runtime and default theme on the display-less window system: caption buttons
// (normal, highlight, down), labels (alignments, frames, gradients, glow, outline, automatic
// colour, wrapped text) and image boxes (fill types, a frame, a GIF frame). Usage:
// orvane_controls_sheet [out.png]
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/gfx/ImageCodec.h"
#include "platform/gfx/Painter.h"
#include "platform/winsys/Constants.h"
#include "platform/winsys/Headless.h"
#include "platform/winsys/WindowSystem.h"
#include "runtime/EmbeddedData.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/SysButton.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MemoryDll.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

using namespace orvane;

namespace {

// The window, both compositions and the output surface all use this size, so the PNG holds exactly
// the window's pixels.
constexpr int kWidth = 720;
constexpr int kHeight = 430;

// The headless backend is installed before StartUiToolkit, so every window created afterwards is
// display-less; the toolkit is then initialised with the runtime image loaded from memory and the
// default theme bytes. main calls this before it creates any window.
void StartToolkit() {
    winsys::InstallBackend(std::make_shared<winsys::HeadlessBackend>());
    StartUiToolkit();
    UiToolkitOptions options;
    options.module = LoadDllFromMemory(RuntimeImage());
    options.inMemory = true;
    options.themeBytes = DefaultTheme();
    options.fontName = "微软雅黑";
    options.fontSize = 15;
    options.textRenderingHint = 5;
    InitUiToolkit(options);
}

// A picture of soft bands with a darker one-pixel border, so stretching and nine-grids show.
ByteArray BandsPicture(int width, int height) {
    gfx::ArgbImage image = *gfx::ArgbImage::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Pixels on the outer border get the darkest colour; inside, (x / 6 + y / 6) % 2
            // alternates 6-pixel squares, e.g. (7, 2) gives 1 + 0 = 1, the lighter 0xFF81C784, and
            // (2, 2) gives 0, 0xFF43A047.
            image.At(x, y) = edge ? 0xFF1B5E20 : (x / 6 + y / 6) % 2 ? 0xFF81C784 : 0xFF43A047;
        }
    return gfx::EncodeImage(image, gfx::ImageFormat::kPng);
}

ByteArray ThreeFrameGif() {
    std::vector<gfx::ImageFrame> frames;
    for (gfx::Argb colour : {0xFFE53935u, 0xFF1E88E5u, 0xFFFDD835u}) {
        gfx::ArgbImage image = *gfx::ArgbImage::Create(24, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                image.At(x, y) = (x - 12) * (x - 12) + (y - 12) * (y - 12) < 121 ? colour : 0;
        frames.push_back({image, 100});
    }
    return gfx::EncodeImage(frames, gfx::ImageFormat::kGif);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "controls_sheet.png";
    StartToolkit();
    const winsys::WindowId hwnd = CreateDirectUiWindow({.x = 0, .y = 0, .width = kWidth, .height = kHeight});
    UiWindow window;
    // If the window cannot be bound, the tool exits with 1 before any control exists.
    if (!window.BindToWindow(hwnd)) return 1;
    // Buttons receive this handle directly, and the window record holds the same one.
    const std::intptr_t theme = UiToolkitDefaults().defaultThemeHandle;
    window.Record().themeHandle = theme;

    // Caption buttons: one row per state.
    const std::int32_t types[] = {kSysButtonSetting, kSysButtonReport, kSysButtonSkin, kSysButtonMenu,
                                  kSysButtonMin,     kSysButtonMax,    kSysButtonClose};
    // Row r of buttons receives states[r]: paint only, a button release, then a button press, for
    // the normal, highlight and down rows.
    const std::uint32_t states[] = {winsys::WM_PAINT, winsys::WM_LBUTTONUP, winsys::WM_LBUTTONDOWN};
    SysButton buttons[3][7];
    for (int row = 0; row < 3; ++row) {
        int x = 10;
        for (int i = 0; i < 7; ++i) {
            buttons[row][i].Create(hwnd, theme, x, 10 + row * 32, types[i]);
            buttons[row][i].AnimationFrames(0);
            buttons[row][i].ProcessMessage(states[row]);
            // Each button's own width plus a 2-pixel gap sets where the next starts, so buttons of
            // different widths pack side by side; rows sit 32 pixels apart.
            x += buttons[row][i].Fields().width + 2;
        }
    }

    // Labels.
    Label labels[12];
    const char* aligns[] = {"左对齐 Left", "居中 Centre", "右对齐 Right"};
    // The align value i (0, 1, 2) matches the order of the three texts.
    for (int i = 0; i < 3; ++i)
        labels[i].Create(hwnd, 230, 10 + 30 * i, 220, 26, aligns[i], {.align = i, .frameType = 3});
    labels[3].Create(hwnd, 460, 10, 250, 26, "渐变背景 Gradient",
                     {.textColor = 0xFFFFFFFF,
                      .gradientMode = 0,
                      .gradientColor1 = 0xFF2B7CD3,
                      .gradientColor2 = 0xFF43A047});
    labels[4].Create(hwnd, 460, 40, 250, 26, "发光 Glow 您好", {.fontSize = 16, .textEffect = 3});
    labels[5].Create(hwnd, 460, 70, 250, 26, "描边 Outline",
                     {.textColor = 0xFFFFFFFF, .fontSize = 16, .textEffect = 4, .effectColor = 0xFF000000});
    labels[6].Create(hwnd, 10, 110, 330, 60,
                     "多行文字会在控件的宽度内换行，Orvane 启动器把长文本分成几行显示。",
                     {.multiLine = true, .frameType = 1});
    labels[7].Create(hwnd, 350, 110, 360, 26,
                     "省略号裁剪：这一行文字太长了，放不下所有内容，所以末尾显示省略号",
                     {.trimming = 3, .frameType = 2});
    labels[8].Create(hwnd, 350, 140, 175, 30, "自动颜色 Auto",
                     {.gradientMode = 1,
                      .gradientColor1 = 0xFF202830,
                      .gradientColor2 = 0xFF405060,
                      .autoContrast = true});
    labels[9].Create(hwnd, 535, 140, 175, 30, "自动颜色 Auto",
                     {.gradientMode = 1,
                      .gradientColor1 = 0xFFF0F4F8,
                      .gradientColor2 = 0xFFDDE4EA,
                      .autoContrast = true});
    labels[10].Create(hwnd, 10, 178, 340, 24, "Bold 粗体 · Italic 斜体",
                      {.textColor = 0xFF8E24AA, .fontSize = 15, .fontStyle = 3, .frameType = 0xFF8E24AA});
    labels[11].Create(hwnd, 360, 178, 350, 24, "&Access key 访问键 (&K) — drawn as written",
                      {.frameType = 4});
    // The automatic colours sample the composed window: compose once, then paint them again.
    window.ComposeRegion({0, 0, kWidth, kHeight}, false);
    // Labels 8 and 9 differ only in their gradient pair, one dark and one light, so the automatic
    // colour is shown against both.
    labels[8].Redraw();
    labels[9].Redraw();

    // Image boxes: natural, stretched, centred, nine-grid, framed, an animation's first frame.
    const ByteArray picture = BandsPicture(36, 36);
    ImageBox boxes[6];
    const char* names[] = {"自然 0", "拉伸 1", "居中 2", "九宫格 3", "边框", "GIF"};
    Label captions[6];
    for (int i = 0; i < 6; ++i) {
        // Boxes are 108 wide with 10-pixel gaps, so the last one ends at 10 + 118 * 5 + 108 = 708,
        // inside the 720 width.
        const int x = 10 + 118 * i;
        // Boxes 0 to 3 use their index as the fill type, matching the numbers in their captions;
        // box 4 falls back to 1 and box 5 is switched to 2 below.
        ImageBoxOptions options{.backColor = 0xFFFFFFFF, .fillType = i < 4 ? i : 1, .frameType = 3};
        // Only the nine-grid box gets margins: 6 pixels on each side of the 36-pixel picture.
        if (i == 3) options.gridMargins = gfx::RectF{6, 6, 6, 6};
        if (i == 4) options.frameType = 2;
        if (i == 5) options.animate = true, options.fillType = 2;
        boxes[i].Create(hwnd, x, 215, 108, 80, i == 5 ? ThreeFrameGif() : picture, options);
        // Captions start at 298, just below the boxes, which end at 215 + 80 = 295.
        captions[i].Create(hwnd, x, 298, 108, 22, names[i], {.align = 1});
    }

    // This second composition takes in the image boxes and the two redrawn labels.
    window.ComposeRegion({0, 0, kWidth, kHeight}, false);
    gfx::Surface sheet = *gfx::Surface::Create(kWidth, kHeight);
    {
        // The painter lives in its own block, so it is gone before Flush and the PNG write read
        // the surface.
        gfx::Painter painter(sheet);
        painter.Clear(0xFFF4F6F8);
        painter.DrawSurface(window.Fields().backBuffer, {0, 0});
    }
    sheet.Flush();
    const bool written = cairo_surface_write_to_png(sheet.cairo(), out.c_str()) == CAIRO_STATUS_SUCCESS;
    // The window is destroyed before the result is checked, so both exit paths release it.
    winsys::DestroyWindow(hwnd);
    if (!written) std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return written ? 0 : 1;
}
