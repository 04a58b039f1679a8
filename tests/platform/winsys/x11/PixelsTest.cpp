// Presentation's pixel work, the key table and the text of keys without an input context,
// without a display.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/winsys/Constants.h"
#include "platform/winsys/x11/KeyMap.h"
#include "platform/winsys/x11/KeyText.h"
#include "platform/winsys/x11/Pixels.h"
#include "platform/winsys/x11/UploadPlan.h"

namespace orvane::winsys::x11 {
namespace {

TEST(X11Pixels, FlatteningOverTheBackdrop) {
    const std::uint32_t source[] = {0xFF102030, 0x00000000, 0x80402010, 0x01010101};
    std::uint32_t target[4] = {};
    CopyPixels({source, 4, 1, 4}, {0, 0, 4, 1}, target, 4, true);
    EXPECT_EQ(target[0], 0xFF102030u);  // opaque stays
    EXPECT_EQ(target[1], 0xFFFFFFFFu);  // nothing shows the backdrop
    EXPECT_EQ(target[2], 0xFFBF9F8Fu);  // half: colour plus half the white
    EXPECT_EQ(target[3], 0xFFFFFFFFu);
    std::uint32_t copy[4] = {};
    CopyPixels({source, 4, 1, 4}, {1, 0, 3, 1}, copy, 4, false);
    EXPECT_EQ(copy[0], 0u);  // outside the area
    EXPECT_EQ(copy[2], 0x80402010u);
}

// Every alpha and channel, in rows whose lengths leave every remainder past whole vector groups,
// against the flattening written out per channel.
TEST(X11Pixels, FlatteningEveryAlphaAndChannelInRowsOfEveryRemainder) {
    auto expected = [](std::uint32_t p) {
        const std::uint32_t transparency = 255 - (p >> 24);
        std::uint32_t out = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t channel = ((p >> shift) & 0xFF) + (255 * transparency + 127) / 255;
            out |= std::min<std::uint32_t>(channel, 255) << shift;
        }
        return out;
    };
    std::vector<std::uint32_t> source;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; c += 5)
            source.push_back(a << 24 | c << 16 | (255 - c) << 8 | (c * 7 & 0xFF));
    for (int width : {1, 3, 4, 7, 9, 64, 67}) {
        const int height = static_cast<int>(source.size()) / width;
        std::vector<std::uint32_t> target(source.size() + 1, 0x12345678);
        CopyPixels({source.data(), width, height, width}, {0, 0, width, height}, target.data(), width, true);
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
            ASSERT_EQ(target[i], expected(source[i])) << width << " " << i;
        EXPECT_EQ(target[static_cast<std::size_t>(width) * height], 0x12345678u);  // nothing past the area
    }
}

// Flattening while reading the alpha flattens as CopyPixels does, and every premultiplied pixel
// (each channel at most its alpha) comes back with its runs, in rows of every remainder. One colour
// above its alpha anywhere is reported, and so are more runs than allowed.
TEST(X11Pixels, UnflatteningGivesEveryPremultipliedPixelBack) {
    std::vector<std::uint32_t> source;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c <= a; c += 3)
            for (int repeat = 0; repeat < 1 + static_cast<int>(a % 6); ++repeat)
                source.push_back(a << 24 | c << 16 | (a - c) << 8 | (c * 7 % (a + 1)));
    for (int width : {1, 3, 4, 7, 9, 64, 67}) {
        SCOPED_TRACE(width);
        const int height = static_cast<int>(source.size()) / width;
        const std::size_t count = static_cast<std::size_t>(width) * height;
        const PixelView view{source.data(), width, height, width};
        std::vector<std::uint32_t> expected(count);
        CopyPixels(view, {0, 0, width, height}, expected.data(), width, true);
        std::vector<std::uint32_t> flat(count + 1, 0x12345678);
        std::vector<AlphaRun> runs;
        PlainTiles tiles;
        ASSERT_TRUE(FlattenReadingAlpha(view, flat.data(), width, runs, count, tiles));
        EXPECT_EQ(flat[count], 0x12345678u);  // nothing past the view
        flat.pop_back();
        ASSERT_EQ(flat, expected);
        std::vector<std::uint32_t> back(count);
        Unflatten(flat.data(), width, runs, width, height, back.data());
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(back[i], source[i]) << i;
        EXPECT_FALSE(FlattenReadingAlpha(view, flat.data(), width, runs, runs.size() - 1, tiles));
        for (std::size_t at : {std::size_t{0}, count / 2, count - 1}) {
            std::vector<std::uint32_t> above(source.begin(),
                                             source.begin() + static_cast<std::ptrdiff_t>(count));
            above[at] = 0x40410000;
            EXPECT_FALSE(FlattenReadingAlpha({above.data(), width, height, width}, flat.data(), width, runs,
                                             count, tiles))
                << at;
            CopyPixels({above.data(), width, height, width}, {0, 0, width, height}, expected.data(), width,
                       true);
            EXPECT_EQ(flat, expected) << at;
        }
    }
}

// Every unit this processor runs flattens and reads as the plain loop does: every alpha with every
// channel value (colours above their alpha too), premultiplied runs long and short across groups
// and tiles, plain and mixed tiles, rows of every remainder past whole tiles and groups, rows
// apart in the view and the target, and runs too many at every point.
TEST(X11Pixels, EveryVectorUnitFlattensAndReadsAsThePlainLoop) {
    std::vector<std::uint32_t> anyPairs, premultiplied;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; ++c)
            anyPairs.push_back(a << 24 | c << 16 | (255 - c) << 8 | (c * 7 & 0xFF));
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (int repeat = 0; repeat < static_cast<int>(a * 37 % 150); ++repeat)
            premultiplied.push_back(a * 0x01010101u);
        for (std::uint32_t c = 0; c <= a; c += 17)
            premultiplied.push_back(a << 24 | c << 16 | (a - c) << 8 | a / 2);
    }
    const std::vector<FlattenUnit> units = AvailableFlattenUnits();
    ASSERT_EQ(units.front(), FlattenUnit::kScalar);
    EXPECT_TRUE(std::find(units.begin(), units.end(), FlattenUnit::kSse2) != units.end());
    for (const std::vector<std::uint32_t>* pixels : {&anyPairs, &premultiplied})
        for (int width : {1, 3, 4, 7, 9, 31, 32, 33, 36, 63, 64, 67, 100, 129, 800}) {
            const int stride = width + 5, targetStride = width + 3;
            const int height = static_cast<int>(pixels->size()) / stride;
            const PixelView view{pixels->data(), width, height, stride};
            const std::size_t size = static_cast<std::size_t>(targetStride) * height;
            std::vector<std::uint32_t> expectedFlat(size, 0x12345678);
            std::vector<AlphaRun> expectedRuns;
            PlainTiles expectedTiles;
            const std::optional<bool> expected =
                FlattenReadingAlphaWith(FlattenUnit::kScalar, view, expectedFlat.data(), targetStride,
                                        expectedRuns, size, expectedTiles);
            ASSERT_TRUE(expected);
            EXPECT_EQ(*expected, pixels == &premultiplied);
            for (FlattenUnit unit : units) {
                SCOPED_TRACE(testing::Message() << "unit " << static_cast<int>(unit) << " width " << width);
                for (std::size_t maxRuns :
                     {size, expectedRuns.size(), expectedRuns.size() - 1, std::size_t{1}}) {
                    std::vector<std::uint32_t> flat(size, 0x12345678);
                    std::vector<AlphaRun> runs;
                    PlainTiles tiles;
                    const std::optional<bool> undoes =
                        FlattenReadingAlphaWith(unit, view, flat.data(), targetStride, runs, maxRuns, tiles);
                    ASSERT_TRUE(undoes);
                    EXPECT_EQ(*undoes, *expected && maxRuns >= expectedRuns.size()) << maxRuns;
                    ASSERT_EQ(flat, expectedFlat);
                    ASSERT_EQ(tiles.columns, expectedTiles.columns);
                    ASSERT_EQ(tiles.values, expectedTiles.values);
                    // Reading alone reads the same.
                    std::vector<AlphaRun> readRuns;
                    PlainTiles readTiles;
                    const std::optional<bool> readUndoes =
                        ReadAlphaWith(unit, view, readRuns, maxRuns, readTiles);
                    ASSERT_TRUE(readUndoes);
                    EXPECT_EQ(*readUndoes, *undoes);
                    ASSERT_EQ(readTiles.columns, expectedTiles.columns);
                    ASSERT_EQ(readTiles.values, expectedTiles.values);
                    if (!*undoes) continue;
                    ASSERT_EQ(runs.size(), expectedRuns.size());
                    ASSERT_EQ(readRuns.size(), expectedRuns.size());
                    for (std::size_t i = 0; i < runs.size(); ++i) {
                        ASSERT_EQ(runs[i].length, expectedRuns[i].length) << i;
                        ASSERT_EQ(runs[i].alpha, expectedRuns[i].alpha) << i;
                        ASSERT_EQ(readRuns[i].length, expectedRuns[i].length) << i;
                        ASSERT_EQ(readRuns[i].alpha, expectedRuns[i].alpha) << i;
                    }
                }
            }
        }
}

TEST(X11Pixels, OutlineFollowsTheOpaqueEnoughPixels) {
    constexpr std::uint32_t o = 0xFF000000, h = 0x80000000, f = 0x7F000000;
    // Rows 0 and 1 alike (merged), row 2 different, row 3 empty (shadow only).
    const std::uint32_t pixels[] = {
        f, o, o, f, h,  //
        f, o, o, f, h,  //
        o, o, f, f, o,  //
        f, f, f, f, f,
    };
    const Region outline = OutlineFromAlpha({pixels, 5, 4, 5});
    EXPECT_EQ(outline, (Region{{1, 0, 3, 2}, {4, 0, 5, 2}, {0, 2, 2, 3}, {4, 2, 5, 3}}));
    const std::uint32_t none[] = {f, f};
    EXPECT_TRUE(OutlineFromAlpha({none, 2, 1, 2}).empty());
    // Runs that start and end inside and across groups of four, up to the row's last pixel.
    const std::uint32_t wide[] = {
        f, f, f, o, o, o, o, o, o, o, f, f, f, f, f, f, h, f, o,  //
        o, o, o, o, o, o, o, o, o, o, o, o, o, o, o, o, o, o, o,
    };
    EXPECT_EQ(OutlineFromAlpha({wide, 19, 2, 19}),
              (Region{{3, 0, 10, 1}, {16, 0, 17, 1}, {18, 0, 19, 1}, {0, 1, 19, 2}}));
}

// The outline read from a picture's alpha runs is the one read from its pixels: runs that cross
// rows, neighbouring runs inside the outline and rows alike or not.
TEST(X11Pixels, OutlineFromTheAlphaRunsEqualsTheOneFromThePixels) {
    constexpr std::uint32_t o = 0xFF000000, h = 0x80000000, f = 0x7F000000, g = 0xC0000000;
    const std::uint32_t pixels[] = {
        f, o, o, f, h, h, g, o,  //
        f, o, o, f, h, h, g, o,  //
        o, o, f, f, o, f, f, f,  //
        f, f, f, f, f, f, f, f,  //
        g, g, g, g, g, g, g, g,  //
        g, g, g, g, o, o, o, o,  //
        o, o, o, o, o, o, o, o,
    };
    for (int width : {1, 2, 3, 4, 7, 8, 14}) {
        SCOPED_TRACE(width);
        const int height = static_cast<int>(std::size(pixels)) / width;
        const PixelView view{pixels, width, height, width};
        std::vector<std::uint32_t> flat(static_cast<std::size_t>(width) * height);
        std::vector<AlphaRun> runs;
        PlainTiles tiles;
        ASSERT_TRUE(FlattenReadingAlpha(view, flat.data(), width, runs, flat.size(), tiles));
        EXPECT_EQ(OutlineFromRuns(runs, width, height), OutlineFromAlpha(view));
    }
}

// The tiles' values read while flattening give the plan the flattened pixels give: pictures with
// plain and mixed tiles, cut tiles at the right and bottom edges, rows of every remainder. The
// plan's fills written and its images flattened make the whole flattened picture.
TEST(X11Pixels, TheTilesReadWhileFlatteningPlanAsTheFlattenedPixelsDo) {
    for (const Size size : {Size{1, 1}, Size{3, 17}, Size{32, 16}, Size{67, 35}, Size{130, 50}}) {
        SCOPED_TRACE(size.width);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * size.height, 0xC8C8C8C8);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                std::uint32_t& p = pixels[static_cast<std::size_t>(y) * size.width + x];
                if (x >= 40 && x < 70 && y >= 5 && y < 30)
                    p = 0xFF000000u | static_cast<std::uint32_t>(x * y);
                if (x == size.width - 1 && y == size.height - 1) p = 0x80402010;
                if (y >= 20 && x < 33) p = 0x40404040;
            }
        const PixelView view{pixels.data(), size.width, size.height, size.width};
        std::vector<std::uint32_t> flat(pixels.size());
        std::vector<AlphaRun> runs;
        PlainTiles tiles;
        FlattenReadingAlpha(view, flat.data(), size.width, runs, pixels.size(), tiles);
        const UploadPlan fromTiles = PlanUpload(tiles, size.width, size.height);
        const UploadPlan fromPixels = PlanUpload(flat.data(), size.width, {0, 0, size.width, size.height});
        EXPECT_EQ(fromTiles.fills, fromPixels.fills);
        EXPECT_EQ(fromTiles.images, fromPixels.images);
        std::vector<std::uint32_t> rebuilt(pixels.size(), 0x12345678);
        FillPlain(fromTiles.fills, rebuilt.data(), size.width);
        for (const Rect& r : fromTiles.images) CopyPixels(view, r, rebuilt.data(), size.width, true);
        EXPECT_EQ(rebuilt, flat);
    }
}

TEST(X11KeyMap, KeysymsAndVirtualKeys) {
    struct Case {
        unsigned long keysym;
        int vk;
    };
    const Case cases[] = {
        {XK_a, 'A'},
        {XK_Z, 'Z'},
        {XK_7, '7'},
        {XK_Return, VK_RETURN},
        {XK_KP_Enter, VK_RETURN},
        {XK_Tab, VK_TAB},
        {XK_Escape, VK_ESCAPE},
        {XK_F4, VK_F4},
        {XK_Control_R, VK_CONTROL},
        {XK_Alt_L, VK_MENU},
        {XK_KP_3, VK_NUMPAD0 + 3},
        {XK_comma, VK_OEM_COMMA},
        {XK_Left, VK_LEFT},
        {XK_BackSpace, VK_BACK},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk) << std::hex << c.keysym;
    EXPECT_EQ(VirtualKeyFromKeysym(XK_adiaeresis), 0);
    for (int vk : {int('K'), int('0'), VK_F1, VK_SPACE, VK_DELETE})
        EXPECT_EQ(VirtualKeyFromKeysym(KeysymFromVirtualKey(vk)), vk) << vk;
}

TEST(X11KeyText, WhatAKeyTypesWithoutAnInputContext) {
    struct Case {
        unsigned long keysym;
        std::string_view bytes;  // as XLookupString gives them in the locale
        std::string_view charset;
        std::u16string text;
    };
    const Case cases[] = {
        {XK_a, "a", "UTF-8", u"a"},
        {XK_Return, "\r", "UTF-8", u"\r"},
        {XK_a, "\x01", "ANSI_X3.4-1968", u"\x01"},  // Ctrl+A
        {XK_adiaeresis, "\xE4", "ANSI_X3.4-1968", u"ä"},
        {XK_adiaeresis, "\xC3\xA4", "UTF-8", u"ä"},  // not two Latin-1 characters
        {0x1004E2D, "", "ANSI_X3.4-1968", u"中"},    // a Unicode keysym the C locale cannot say
        {0x1004E2D, "\xE4\xB8\xAD", "UTF-8", u"中"},
        {0x101F600, "", "ANSI_X3.4-1968", u"\U0001F600"},
        {XK_Cyrillic_zhe, "\xD0\xB6", "UTF-8", u"ж"},  // older keymaps' keysyms, as the locale says
        {XK_Cyrillic_zhe, "\xD6", "KOI8-R", u"ж"},
        {XK_Cyrillic_zhe, "", "ANSI_X3.4-1968", u""},
        {XK_Shift_L, "", "UTF-8", u""},
        {0x100D800, "", "UTF-8", u""},  // a surrogate is no character
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedText(c.keysym, c.bytes, c.charset), c.text)
            << std::hex << c.keysym << " " << c.charset;
}

}  // namespace
}  // namespace orvane::winsys::x11
