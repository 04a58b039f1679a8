// Labels: where the text sits, the colours chosen for it, text changes and access keys, and a
// label too small for any text.
#include <gtest/gtest.h>

#include "KindsTestSupport.h"
#include "platform/winsys/Constants.h"
#include "ui/controls/Label.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::InkBox;

// A label that keeps the rect its text was last drawn into.
class RectLabel : public Label {
  public:
    // Overwritten by TextRectHook with the rect each time the label's text is laid out.
    gfx::RectF lastRect;
    using Label::TextBlockRef;

  protected:
    void TextRectHook(gfx::RectF& rect) override { lastRect = rect; }
};

// A label made by Create has VAlign 1 and its ink centred near mid height, within 3 px of 30 for a
// 60 px box; one made from a property list has VAlign 0 and puts its text at the top.
TEST(Label, CreatedCentresVerticallyPropertyListPutsAtTheTop) {
    testing::KindsHost host;
    RectLabel made;
    ASSERT_TRUE(made.Create(host.hwnd, 0, 0, 200, 60, "Orvane"));
    const gfx::Rect madeInk = InkBox(made.Fields().canvas);
    ASSERT_FALSE(madeInk.IsEmpty());
    EXPECT_NEAR(madeInk.y + madeInk.height / 2.0, 30, 3);

    RectLabel listed;
    ASSERT_TRUE(listed.CreateFromProperties(host.hwnd, {}, 2, {"Rect", "ID"}, {"0,0,200,60", "9"}, "Label"));
    listed.Text("Orvane");
    EXPECT_EQ(listed.lastRect.y, 4);  // text rect top 2, plus 2
    EXPECT_EQ(listed.VAlign(), 0);
    EXPECT_EQ(made.VAlign(), 1);
}

TEST(Label, HighByteTextsSitOnePixelLower) {
    testing::KindsHost host;
    const struct {
        const char* text;
        bool lower;
    } cases[] = {{"\u8BBE", true}, {"\u4E2D", false}, {"Play", false}, {"设置 Play", true}};
    RectLabel reference;
    ASSERT_TRUE(reference.Create(host.hwnd, 0, 0, 200, 40, "\u4E2D"));
    // The base is taken from a text whose case expects no shift, so each case's rect top is
    // compared with it plus 0 or 1.
    const float base = reference.lastRect.y;
    for (const auto& c : cases) {
        RectLabel label;
        ASSERT_TRUE(label.Create(host.hwnd, 0, 0, 200, 40, c.text));
        EXPECT_EQ(label.lastRect.y, base + (c.lower ? 1 : 0)) << c.text;
    }
}

TEST(Label, HorizontalAlignment) {
    testing::KindsHost host;
    int lefts[3];
    for (int align = 0; align < 3; ++align) {
        Label label;
        ASSERT_TRUE(label.Create(host.hwnd, 0, 0, 300, 30, "Orvane", {.align = align}));
        EXPECT_EQ(label.Align(), align);
        lefts[align] = InkBox(label.Fields().canvas).x;
    }
    // Left alignment keeps the ink within 6 px of the edge; centre and right alignment each move
    // it more than 50 px further right in a 300 px label.
    EXPECT_LT(lefts[0], 6);
    EXPECT_GT(lefts[1], lefts[0] + 50);
    EXPECT_GT(lefts[2], lefts[1] + 50);
}

TEST(Label, AutoContrastFollowsTheBackgroundAndWindowOpacity) {
    testing::KindsHost host;
    // The back buffer behind the label is filled dark before drawing, which auto contrast reads to
    // pick light text.
    host.window.Record().backBuffer.Fill(0xFF101010);
    Label label;
    ASSERT_TRUE(label.Create(host.hwnd, 20, 20, 200, 40, "MMMM",
                             {.textColor = 0x80FF0000, .autoContrast = true, .fontSize = 24}));
    label.Redraw();
    auto brightest = [&] {
        unsigned most = 0;
        const gfx::Surface& s = label.Fields().canvas;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) most = std::max(most, gfx::RedOf(s.Pixel(x, y)));
        return most;
    };
    // The text colour's alpha of 0x80 is kept as the highest alpha, 128, whatever colour auto
    // contrast picks.
    EXPECT_EQ(testing::MaxAlpha(label.Fields().canvas), 128u);
    EXPECT_GT(brightest(), 100u);  // white over a dark window
    // Window opacity 50: black whatever lies behind.
    host.window.Record().alpha = 50;
    host.window.Record().backBuffer.Fill(0xFF101010);
    label.Redraw();
    EXPECT_EQ(brightest(), 0u);
    EXPECT_EQ(testing::MaxAlpha(label.Fields().canvas), 128u);
}

TEST(Label, FlagsTextAndAccessKeys) {
    testing::KindsHost host;
    RectLabel label;
    ASSERT_TRUE(label.Create(host.hwnd, 0, 0, 200, 30, "&Open"));
    EXPECT_TRUE(host.window.told.empty());  // Create registers no key
    // Flags set directly read back unchanged; MultiLine then replaces them entirely, so 0x20 is
    // gone afterwards and MultiLine(false) leaves only 0x1000.
    label.FormatFlags(0x20);
    EXPECT_EQ(label.FormatFlags(), 0x20);
    label.MultiLine(true);
    EXPECT_EQ(label.FormatFlags(), 0x400 | 0x800 | 0x4000 | 0x2000);
    label.MultiLine(false);
    EXPECT_EQ(label.FormatFlags(), 0x1000);

    label.Text("&Save");
    EXPECT_TRUE(host.window.told.empty());
    EXPECT_EQ(label.Text(), "&Save");
    const char* narrow = "E&xit";
    // wParam 1 passes a narrow string and 0 a TextBlock pointer; unlike Text and Create, setting
    // text this way tells the parent the character after the ampersand, here 'x', then 'S' for the
    // wide text.
    EXPECT_EQ(label.ProcessMessage(WM_SETTEXT, 1, reinterpret_cast<std::intptr_t>(narrow)), 1);
    ASSERT_EQ(host.window.told.size(), 1u);
    EXPECT_EQ(host.window.told[0].key, U'x');
    EXPECT_EQ(host.window.told[0].control, label.GetHandle());
    EXPECT_EQ(label.Text(), "E&xit");
    const TextBlock wide = TextBlock::FromWide(u"启动(&S)");
    EXPECT_EQ(label.ProcessMessage(WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(&wide)), 1);
    EXPECT_EQ(host.window.told.back().key, U'S');
    EXPECT_EQ(label.TextW(), wide);
    // Its own block again: answered, nothing registered.
    const std::size_t told = host.window.told.size();
    EXPECT_EQ(label.ProcessMessage(WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(&label.TextBlockRef())), 1);
    EXPECT_EQ(host.window.told.size(), told);
}

// With gradient mode 0 and opaque colours the gradient paints over the red frame: the frame's left
// edge pixel at 0,10 is red on the plain label but fully opaque with no red on the covered one.
TEST(Label, OpaqueGradientHidesTheFrame) {
    testing::KindsHost host;
    Label framed, covered;
    ASSERT_TRUE(framed.Create(host.hwnd, 0, 0, 50, 20, "", {.frameType = 0xFFFF0000}));
    ASSERT_TRUE(covered.Create(host.hwnd, 0, 30, 50, 20, "",
                               {.gradientMode = 0,
                                .gradientColor1 = 0xFF0000FF,
                                .gradientColor2 = 0xFF00FF00,
                                .frameType = 0xFFFF0000}));
    EXPECT_EQ(framed.Fields().canvas.Pixel(0, 10), 0xFFFF0000u);
    EXPECT_EQ(gfx::RedOf(covered.Fields().canvas.Pixel(0, 10)), 0u);
    EXPECT_EQ(gfx::AlphaOf(covered.Fields().canvas.Pixel(0, 10)), 255u);
}

TEST(Label, TooSmallForTextDrawsNoneAndSurvives) {
    testing::KindsHost host;
    // Zero width, zero height and tiny sizes each must draw nothing, even with an effect,
    // multi-line mode and new text, and must not fail.
    for (const gfx::Size size : {gfx::Size{0, 20}, gfx::Size{3, 3}, gfx::Size{0, 0}, gfx::Size{4, 40}}) {
        Label label;
        ASSERT_TRUE(label.Create(host.hwnd, 0, 0, size.width, size.height, "您好", {.textEffect = 3}));
        label.MultiLine(true);
        label.Text("您好 Orvane");
        EXPECT_EQ(testing::MaxAlpha(label.Fields().canvas), 0u) << size.width << "x" << size.height;
    }
}

}  // namespace
}  // namespace orvane
