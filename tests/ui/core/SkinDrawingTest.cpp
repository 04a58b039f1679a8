// Theme parts: state names, nine-grids, fill types and faded edges.
#include <gtest/gtest.h>

#include <map>

#include "platform/gfx/Color.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/UiMessages.h"

namespace orvane {
namespace {

// A theme of a few parts over one atlas whose every pixel is opaque and tells its position.
class FakeSkin : public SkinSource {
  public:
    std::map<std::string, std::string> texts;
    std::map<std::string, gfx::RectF> rects;
    gfx::Surface atlas = *gfx::Surface::Create(64, 64);

    FakeSkin() {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) atlas.SetPixel(x, y, gfx::MakeArgb(255, x * 4, y * 4, 0));
    }
    std::string Text(std::string_view part, std::string_view attribute) const override {
        auto it = texts.find(std::string(part) + "_" + std::string(attribute));
        return it == texts.end() ? "" : it->second;
    }
    std::optional<gfx::Rect> Rect(std::string_view, std::string_view) const override { return std::nullopt; }
    std::optional<SkinArea> RectF(std::string_view part, std::string_view attribute) const override {
        auto it = rects.find(std::string(part) + "_" + std::string(attribute) + "_rectF");
        if (it == rects.end()) return std::nullopt;
        return SkinArea{it->second, 0};
    }
    const gfx::Surface* Image(std::int32_t index) const override { return index == 0 ? &atlas : nullptr; }
};

TEST(SkinDrawing, StateNames) {
    struct Case {
        std::uint32_t state;
        const char* name;
    };
    for (const Case k :
         {Case{0x88, "highlight"}, Case{0xC, "down"}, Case{4, "focus"}, Case{1, "normal"}, Case{0, "normal"}})
        EXPECT_EQ(StateName(k.state), k.name) << k.state;
}

TEST(SkinDrawing, MenuShadowNineGridCells) {
    const NineGrid cells = ComputeNineGrid({30, 25}, {0, 0, 100, 80}, {12, 13, 1, 1});
    auto size = [](const gfx::RectF& r) { return gfx::Size{int(r.width), int(r.height)}; };
    // Corners keep their size.
    EXPECT_EQ(size(cells[0].first), (gfx::Size{12, 13}));
    EXPECT_EQ(size(cells[2].first), (gfx::Size{17, 13}));
    EXPECT_EQ(size(cells[6].first), (gfx::Size{12, 11}));
    EXPECT_EQ(size(cells[8].first), (gfx::Size{17, 11}));
    EXPECT_EQ(size(cells[0].second), (gfx::Size{12, 13}));
    EXPECT_EQ(size(cells[8].second), (gfx::Size{17, 11}));
    EXPECT_EQ(cells[8].second.x, 100 - 17);
    // The one-pixel centre stretches.
    EXPECT_EQ(cells[4].first, (gfx::RectF{12, 13, 1, 1}));
    EXPECT_EQ(cells[4].second, (gfx::RectF{12, 13, 100 - 12 - 17, 80 - 13 - 11}));
    // Too small a destination gives negative sizes, passed on, and drawing them is harmless.
    const NineGrid small = ComputeNineGrid({30, 25}, {0, 0, 10, 10}, {12, 13, 1, 1});
    EXPECT_LT(small[4].second.width, 0);
    FakeSkin skin;
    skin.rects["SysShadow.Menu_normal_rectF"] = {20, 20, 30, 25};
    skin.rects["SysShadow.Menu_gird_rectF"] = {12, 13, 1, 1};
    gfx::Surface target = *gfx::Surface::Create(10, 10);
    EXPECT_TRUE(DrawSkinPart(&skin, "SysShadow.Menu", target, {0, 0, 10, 10}, "normal"));
}

TEST(SkinDrawing, FillTypesAndGrids) {
    FakeSkin skin;
    skin.rects["SysButton.Min_normal_rectF"] = {8, 8, 4, 4};
    skin.texts["SysButton.Min_filltype"] = "2";
    skin.rects["Odd_normal_rectF"] = {8, 8, 4, 4};
    skin.texts["Odd_filltype"] = "3";
    skin.rects["Grid_normal_rectF"] = {8, 8, 8, 8};
    skin.rects["Grid_gird_rectF"] = {2, 2, 4, 4};
    skin.texts["Grid_filltype"] = "2";

    gfx::Surface target = *gfx::Surface::Create(20, 20);
    // Natural size, centred: the part's top-left atlas pixel lands at (8, 8).
    EXPECT_TRUE(DrawSkinPartState(&skin, "SysButton.Min", target, {0, 0, 20, 20}, 0));
    EXPECT_EQ(target.Pixel(8, 8), skin.atlas.Pixel(8, 8));
    EXPECT_EQ(target.Pixel(11, 11), skin.atlas.Pixel(11, 11));
    EXPECT_EQ(target.Pixel(7, 7), 0u);
    EXPECT_EQ(target.Pixel(12, 12), 0u);
    // No such state: nothing drawn, false.
    EXPECT_FALSE(DrawSkinPartState(&skin, "SysButton.Min", target, {0, 0, 20, 20}, kStateHover));

    // Fill type 3 without a grid: the whole source in the bottom-right corner, natural size.
    gfx::Surface corner = *gfx::Surface::Create(20, 20);
    DrawSkinPart(&skin, "Odd", corner, {0, 0, 20, 20}, "normal");
    EXPECT_EQ(corner.Pixel(16, 16), skin.atlas.Pixel(8, 8));
    EXPECT_EQ(corner.Pixel(19, 19), skin.atlas.Pixel(11, 11));
    EXPECT_EQ(corner.Pixel(15, 15), 0u);

    // A grid attribute wins over the fill type: the corners keep their pixels at the edges.
    gfx::Surface grid = *gfx::Surface::Create(20, 20);
    DrawSkinPart(&skin, "Grid", grid, {0, 0, 20, 20}, "normal");
    EXPECT_EQ(grid.Pixel(0, 0), skin.atlas.Pixel(8, 8));
    EXPECT_EQ(grid.Pixel(19, 19), skin.atlas.Pixel(15, 15));
    EXPECT_EQ(grid.Pixel(19, 0), skin.atlas.Pixel(15, 8));
}

TEST(SkinDrawing, EdgeFadeBands) {
    gfx::Surface image = *gfx::Surface::Create(40, 100);
    image.Fill(0xFFFFFFFF);
    FadeImageEdges(image, true, true, true, true);
    // f = 0.25 x 40 = 10.
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(gfx::AlphaOf(image.Pixel(j, 50)), unsigned(j * 255 / 10)) << "left " << j;
        EXPECT_EQ(gfx::AlphaOf(image.Pixel(30 + j, 50)), unsigned(255 * (1.0 - j / 10.0))) << "right " << j;
    }
    EXPECT_EQ(gfx::AlphaOf(image.Pixel(20, 50)), 255u);
    EXPECT_EQ(gfx::AlphaOf(image.Pixel(20, 0)), 0u);
    EXPECT_EQ(gfx::AlphaOf(image.Pixel(20, 5)), unsigned(5 * 255 / 10));
    EXPECT_EQ(gfx::AlphaOf(image.Pixel(20, 95)), unsigned(255 * (1.0 - 5 / 10.0)));
    // Premultiplied colour follows its alpha.
    EXPECT_EQ(gfx::RedOf(image.Pixel(5, 50)), gfx::AlphaOf(image.Pixel(5, 50)));
}

}  // namespace
}  // namespace orvane
