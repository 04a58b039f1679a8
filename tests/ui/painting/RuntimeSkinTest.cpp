// Theme parts drawn from the program's own default theme, through the runtime it embeds.
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/gfx/Color.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/core/RuntimeSkin.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/UiToolkitInit.h"

namespace orvane {
namespace {

const SkinSource* DefaultSkin() {
    testing::StartRuntime();
    return SkinFor(UiToolkitDefaults().defaultThemeHandle);
}

gfx::Surface Canvas(int width, int height) {
    return *gfx::Surface::Create(width, height);
}

TEST(RuntimeSkin, AnswersTheDefaultThemesValues) {
    const SkinSource* skin = DefaultSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(SkinFor(0), nullptr);
    EXPECT_EQ(skin->Text("SysShadow.Menu", "left_text"), "30");
    EXPECT_EQ(skin->Text("SysShadow.Menu", "no_such"), "");
    EXPECT_EQ(skin->Rect("SysShadow.Menu", "margin"), (gfx::Rect{5, 4, -9, -9}));
    const auto min = skin->RectF("SysButton.Min", "normal");
    ASSERT_TRUE(min);
    EXPECT_EQ(min->rect, (gfx::RectF{0, 52, 25, 26}));
    EXPECT_FALSE(skin->RectF("SysButton.Min", "no_such"));
    EXPECT_EQ(skin->Image(min->imageIndex + 1), nullptr);
}

TEST(RuntimeSkin, AtlasIsOnePremultipliedSurfaceKeptAcrossDraws) {
    const SkinSource* skin = DefaultSkin();
    ASSERT_NE(skin, nullptr);
    const auto area = skin->RectF("SysShadow.Menu", "rect");
    ASSERT_TRUE(area);
    const gfx::Surface* atlas = skin->Image(area->imageIndex);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->size(), (gfx::Size{400, 170}));
    EXPECT_EQ(skin->Image(area->imageIndex), atlas);
    // The shadow fades out: its outer pixels are translucent, premultiplied (no channel above alpha).
    bool translucent = false;
    for (int y = 0; y < 25; ++y)
        for (int x = 190; x < 220; ++x) {
            const gfx::Argb p = atlas->Pixel(x, y);
            const unsigned a = gfx::AlphaOf(p);
            translucent |= a > 0 && a < 255;
            ASSERT_LE(std::max({gfx::RedOf(p), gfx::GreenOf(p), gfx::BlueOf(p)}), a) << x << "," << y;
        }
    EXPECT_TRUE(translucent);
}

TEST(RuntimeSkin, MenuShadowCornersAndCentredMinButtonComeFromTheAtlas) {
    const SkinSource* skin = DefaultSkin();
    ASSERT_NE(skin, nullptr);
    const gfx::Surface& atlas = *skin->Image(0);

    // The menu shadow's corners keep their 12x13 / 17x13 / 12x11 / 17x11 pixels.
    gfx::Surface menu = Canvas(100, 80);
    ASSERT_TRUE(DrawSkinPart(skin, "SysShadow.Menu", menu, {0, 0, 100, 80}, "rect"));
    struct Probe {
        int x, y, atlasX, atlasY;
    };
    for (const Probe p :
         {Probe{0, 0, 190, 0}, Probe{11, 12, 201, 12}, Probe{99, 0, 219, 0}, Probe{83, 12, 203, 12},
          Probe{0, 79, 190, 24}, Probe{11, 69, 201, 14}, Probe{99, 79, 219, 24}, Probe{83, 69, 203, 14}})
        EXPECT_EQ(menu.Pixel(p.x, p.y), atlas.Pixel(p.atlasX, p.atlasY)) << p.x << "," << p.y;
    // The one-pixel centre fills the middle.
    EXPECT_EQ(menu.Pixel(50, 40), atlas.Pixel(202, 13));

    // "filltype" 2: the 25 x 26 picture centred in 28 x 26, at natural size.
    for (const char* state : {"normal", "highlight", "down"}) {
        gfx::Surface button = Canvas(28, 26);
        ASSERT_TRUE(DrawSkinPart(skin, "SysButton.Min", button, {0, 0, 28, 26}, state));
        const auto source = skin->RectF("SysButton.Min", state)->rect;
        for (int y = 0; y < 26; ++y) {
            EXPECT_EQ(button.Pixel(0, y), 0u) << state;
            EXPECT_EQ(button.Pixel(26, y), 0u) << state;
            for (int x = 0; x < 25; ++x)
                ASSERT_EQ(button.Pixel(x + 1, y), atlas.Pixel(int(source.x) + x, int(source.y) + y))
                    << state << " " << x << "," << y;
        }
    }
}

// The atlas's rows are made as draws first read them: each part drawn from a fresh skin has the
// pixels it has when the whole atlas was made before, stretched, shrunk or on its grid, and the
// rows made later complete the same atlas.
TEST(RuntimeSkin, PartsDrawnBeforeTheWholeAtlasIsMadeAreTheSame) {
    ASSERT_NE(DefaultSkin(), nullptr);
    const OrvWord theme = OrvWord(UiToolkitDefaults().defaultThemeHandle);
    struct Draw {
        const char* part;
        const char* state;
        const char* grid;
        gfx::RectF dest;
    };
    const Draw draws[] = {
        {"SysButton.Min", "normal", "gird", {1, 0, 28, 26}},
        {"SysButton.Close", "highlight", "gird", {0.5f, 1, 47, 39}},
        {"SysButton.Skn", "down", "gird", {0, 0, 9, 13}},
        {"Button", "down", "gird", {2, 1, 90, 31}},
        {"SysShadow.Menu", "rect", "gird", {0, 0, 100, 80}},
        {"ScrollBar", "v_normal", "", {0, 0, 10, 61}},
        {"ScrollBar", "h_bg", "h_bg_gird", {0, 0, 77, 7}},
        {"ComboBox", "normal_btn", "gird_btn", {0, 0, 13, 9}},
        {"MsgBox", "m48", "", {3, 3, 96, 96}},
    };
    for (const Draw& d : draws) {
        RuntimeSkin rows(theme), whole(theme);
        const gfx::Surface* atlas = whole.Image(0);
        ASSERT_NE(atlas, nullptr);
        gfx::Surface fromRows = Canvas(110, 100), fromWhole = Canvas(110, 100);
        ASSERT_TRUE(DrawSkinPart(&rows, d.part, fromRows, d.dest, d.state, d.grid));
        ASSERT_TRUE(DrawSkinPart(&whole, d.part, fromWhole, d.dest, d.state, d.grid));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 110; ++x)
                ASSERT_EQ(fromRows.Pixel(x, y), fromWhole.Pixel(x, y)) << d.part << " " << x << "," << y;
        const gfx::Surface* completed = rows.Image(0);
        ASSERT_NE(completed, nullptr);
        for (int y = 0; y < atlas->height(); ++y)
            for (int x = 0; x < atlas->width(); ++x)
                ASSERT_EQ(completed->Pixel(x, y), atlas->Pixel(x, y)) << d.part << " " << x << "," << y;
    }
}

// A sheet of parts to look at: the menu shadow around a white menu, the caption buttons in their
// three states, a push button stretched on its grid.
TEST(RuntimeSkin, SheetOfParts) {
    const SkinSource* skin = DefaultSkin();
    ASSERT_NE(skin, nullptr);
    gfx::Surface sheet = Canvas(240, 160);
    sheet.Fill(gfx::MakeArgb(255, 0x30, 0x60, 0x90));
    ASSERT_TRUE(DrawSkinPart(skin, "SysShadow.Menu", sheet, {10, 10, 110, 90}, "rect"));
    const char* states[] = {"normal", "highlight", "down"};
    for (int i = 0; i < 3; ++i) {
        const float y = 10.0f + 30.0f * float(i);
        EXPECT_TRUE(DrawSkinPart(skin, "SysButton.Min", sheet, {140, y, 28, 26}, states[i]));
        EXPECT_TRUE(DrawSkinPart(skin, "SysButton.Close", sheet, {170, y, 33, 26}, states[i]));
        EXPECT_TRUE(DrawSkinPart(skin, "Button", sheet, {10.0f + 75.0f * float(i), 115, 70, 30}, states[i]));
    }
    sheet.Flush();
    EXPECT_EQ(cairo_surface_write_to_png(sheet.cairo(), "runtime_skin_sheet.png"), CAIRO_STATUS_SUCCESS);
}

}  // namespace
}  // namespace orvane
