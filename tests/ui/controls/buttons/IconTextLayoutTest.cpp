/*
 * Checks how LayoutIconAndText places an icon and a measured caption inside a content rectangle
 * for each arrangement. It uses a measurer whose sizes depend only on the caption length, so every
 * expected rectangle can be worked out by hand. Arrangements outside 0..6 leave the icon empty and
 * give the text the whole content rectangle.
 */
#include "ui/controls/IconTextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

// Every character 10 px wide (plus the 2 px MeasureCharacterRanges adds), one line 16 px high.
class FixedMeasurer : public TextMeasurer {
  public:
    mutable std::u16string last;
    // Keeps the last caption measured so a test can see what was passed in; width is 10 per
    // character plus 2.
    gfx::SizeF Measure(std::u16string_view caption, const gfx::RectF&) const override {
        last = caption;
        return {10.0f * caption.size() + 2, 16};
    }
};

TEST(IconTextLayout, ArrangementTable) {
    // Content (10, 20, 200, 50), icon 24 x 24, caption "ab" (22 x 16), offsets (3, 2), gap 4.
    struct Row {
        int arrangement;
        gfx::RectF icon;
        gfx::RectF text;
    };
    // Arrangement 0 example: icon 24 + gap 4 + text 22 = 50, and (200 - 50) / 2 + 10 + 3 = 88 for
    // the icon's x. The text starts at 88 + 24 + 4 = 116.
    const Row rows[] = {
        {0, {88, 35, 24, 24}, {116, 38, 22, 16}},  {1, {114, 35, 24, 24}, {88, 39, 22, 16}},
        {2, {101, 25, 24, 24}, {102, 53, 22, 16}}, {3, {101, 35, 24, 24}, {102, 39, 22, 16}},
        {4, {13, 35, 24, 24}, {41, 39, 169, 16}},  {5, {186, 35, 24, 24}, {13, 39, 169, 16}},
        {6, {101, 22, 24, 24}, {102, 50, 27, 16}}, {7, {0, 0, 0, 0}, {10, 20, 200, 50}},
        {-1, {0, 0, 0, 0}, {10, 20, 200, 50}},
    };
    const FixedMeasurer measurer;
    for (const Row& row : rows) {
        const IconTextRects rects =
            LayoutIconAndText(measurer, {24, 24}, {10, 20, 200, 50}, u"ab", row.arrangement, 3, 2, 4);
        EXPECT_EQ(rects.icon, row.icon) << "arrangement " << row.arrangement;
        EXPECT_EQ(rects.text, row.text) << "arrangement " << row.arrangement;
    }
}

TEST(IconTextLayout, CaptionAloneIsCentredOnePixelHigh) {
    const FixedMeasurer measurer;
    const IconTextRects rects = LayoutIconAndText(measurer, {0, 0}, {0, 0, 101, 31}, u"abc", 0, 0, 0, 0);
    // (101 - 32) / 2 = 34.5 -> 34; (31 - 16) / 2 - 1 = 6.5 -> 6.
    EXPECT_EQ(rects.text, (gfx::RectF{34, 6, 32, 16}));
}

TEST(IconTextLayout, EmptyCaptionMeasuresAsOneCharacter) {
    const FixedMeasurer measurer;
    // Arguments are arrangement 0, offsets (0, 4) and gap 6. An empty caption is measured as one
    // character, so it is 12 px wide. The icon's y is (30 - 16) / 2 + 4 = 11.
    const IconTextRects rects = LayoutIconAndText(measurer, {16, 16}, {0, 0, 100, 30}, u"", 0, 0, 4, 6);
    // The measurer receives this single character in place of the empty caption.
    EXPECT_EQ(measurer.last, u"\u6CC6");
    // The icon sits left of centre by half the gap and half the stand-in's width.
    EXPECT_EQ(rects.icon.x, static_cast<float>(int((100 - (16 + 6 + 12)) / 2.0)));
    EXPECT_EQ(rects.icon.y, 11);
}

}  // namespace
}  // namespace orvane
