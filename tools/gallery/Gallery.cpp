// Writes a gallery PNG of what the drawing layer draws: text in the aliased Chinese font,
// gradients, a rounded rectangle with its GDI-style region, dashed pens, blends and a decoded
// picture stretched both ways. Usage: orvane_gallery [out.png] [picture to decode]
#include <cstdio>
#include <string>

#include "platform/fs/Files.h"
#include "platform/gfx/Blend.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/Text.h"

using namespace orvane;
using namespace orvane::gfx;

namespace {

void Label(Painter& p, const std::string& text, float x, float y) {
    TextLayout layout(FontSpec{"微软雅黑", 13}, text);
    p.DrawText(layout, {x, y}, 0xFF303030);
}

// A small checker picture, encoded and decoded again, for when no picture is given.
ArgbImage DefaultPicture() {
    ArgbImage image = *ArgbImage::Create(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            image.At(x, y) = (x + y) % 2 ? 0xFF2E7D32 : MakeArgb(255, 40 * x, 30 * y, 200);
        }
    }
    return DecodeImage(EncodeImage(image, ImageFormat::kPng)).image.frames[0].image;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "gallery.png";
    ArgbImage picture = DefaultPicture();
    if (argc > 2) {
        auto bytes = files::ReadFile(argv[2]);
        DecodeResult decoded = bytes ? DecodeImage(ToBytes(*bytes)) : DecodeResult{DecodeError::kEmpty, {}};
        if (!decoded.ok()) {
            std::fprintf(stderr, "cannot decode %s\n", argv[2]);
            return 1;
        }
        picture = decoded.image.frames[0].image;
    }

    Surface canvas = std::move(*Surface::Create(640, 420));
    Painter p(canvas);
    p.Clear(0xFFF4F6F8);
    p.SetAntialias(true);

    // Title and a button face.
    TextLayout title(FontSpec{"微软雅黑", 28, true}, "Orvane 绘图层 · 启动游戏");
    p.DrawText(title, {20, 14}, 0xFF1B2838);
    Path button;
    button.AddRoundRect({20, 64, 180, 48}, 10);
    p.FillPath(button,
               Brush::LinearFromRect({20, 64, 180, 48}, 0xFF43A047, 0xFF1B5E20, GradientMode::kVertical));
    TextFormat centred;
    centred.align = TextAlign::kCenter;
    centred.lineAlign = TextAlign::kCenter;
    centred.noWrap = true;
    TextLayout start(FontSpec{"微软雅黑", 20}, "启动游戏", centred, {180, 48});
    p.DrawText(start, {20, 64}, 0xFFFFFFFF);
    Label(p, "圆角按钮（渐变 + 文字居中）", 20, 116);

    // Gradients in the three directions.
    const GradientMode modes[] = {GradientMode::kHorizontal, GradientMode::kVertical,
                                  GradientMode::kForwardDiagonal};
    for (int i = 0; i < 3; ++i) {
        RectF r{230.0f + i * 130, 64, 120, 60};
        p.FillRect(r, Brush::LinearFromRect(r, 0xFFE53935, 0x301E88E5, modes[i]));
    }
    Label(p, "渐变：水平 / 垂直 / 对角（带透明度）", 230, 128);

    // A GDI-style rounded region, filled through a clip, with a dashed outline.
    p.SetAntialias(false);
    p.SetClip(Region::RoundRect(20, 160, 221, 261, 40, 40));
    p.Clear(0xFF5C6BC0);
    p.ResetClip();
    Pen dash(0xFF000000, 1);
    dash.dash = DashStyle::kDash;
    p.DrawRect({20, 160, 200, 100}, dash);
    Label(p, "圆角区域（GDI 规则）与虚线框", 20, 266);

    // Blends: over at 255 and 128, and a cross-fade at 64.
    Surface swatch = std::move(*Surface::Create(60, 60));
    swatch.Fill(Premultiply(0xB0FF9800));
    AlphaBlendPixels(canvas, {240, 160, 60, 60}, swatch, swatch.bounds(), 255, true);
    AlphaBlendPixels(canvas, {310, 160, 60, 60}, swatch, swatch.bounds(), 128, true);
    AlphaBlendPixels(canvas, {380, 160, 60, 60}, swatch, swatch.bounds(), 64, false);
    Label(p, "混合：255 / 128 / 交叉淡化 64", 240, 226);

    // The picture: natural size, nearest-neighbour and bilinear stretches.
    Surface pic = ToSurface(picture);
    p.DrawSurface(pic, {470, 160});
    p.SetInterpolation(Interpolation::kNearest);
    p.DrawSurface(pic, RectF::From(pic.bounds()), {20, 300, 102, 102});
    p.SetInterpolation(Interpolation::kBilinear);
    p.DrawSurface(pic, RectF::From(pic.bounds()), {140, 300, 102, 102});
    Label(p, "图片：最近邻 / 双线性 放大", 260, 340);

    if (!files::WriteFileAtomic(out, ToText(EncodeImage(ToArgbImage(canvas), ImageFormat::kPng)))) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
