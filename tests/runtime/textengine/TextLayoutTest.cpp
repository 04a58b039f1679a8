// Positions, scrolling and drawing.
#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <memory>

#include "FakeHost.h"
#include "platform/gfx/Text.h"
#include "runtime/textengine/EngineFonts.h"

namespace orvane::textengine::testing {
namespace {

struct Pos {
    int x = 0, y = 0;
};

// EM_POSFROMCHAR writes x and y into the array passed in wParam, for the position given in lParam.
Pos PosOf(Field& f, std::int32_t cp) {
    std::int32_t point[2] = {0, 0};
    f.Send(EM_POSFROMCHAR, reinterpret_cast<std::uintptr_t>(point), cp);
    return {point[0], point[1]};
}

// EM_CHARFROMPOS reads the point from the array passed in lParam.
std::int32_t CharAt(Field& f, int x, int y) {
    std::int32_t point[2] = {x, y};
    return std::int32_t(f.Send(EM_CHARFROMPOS, 0, reinterpret_cast<std::intptr_t>(point)));
}

// The engine's drawing over white, as ARGB pixels.
struct Picture {
    // The surface is painted white before TxDraw, so any pixel the engine leaves alone reads
    // 0xFFFFFF; the flush comes before the pixels are read.
    cairo_surface_t* surface;
    int width, height;
    Picture(Field& f, int width, int height) : width(width), height(height) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        f.engine->TxDraw(cr, nullptr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    ~Picture() { cairo_surface_destroy(surface); }
    // For a person to look at (saved beside the test program).
    void Save(const char* name) const { cairo_surface_write_to_png(surface, name); }
    // Finds the row through the surface stride and masks off alpha, leaving 0xRRGGBB as a native
    // 32-bit value.
    std::uint32_t At(int x, int y) const {
        auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                           y * cairo_image_surface_get_stride(surface));
        return row[x] & 0xFFFFFF;
    }
    // Counts non-white pixels over the full height in columns x0 up to but not including x1.
    int Inked(int x0, int x1) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) != 0xFFFFFF;
        return n;
    }
    // Compares RGB over this picture's size, so o must be at least as large.
    bool SameAs(const Picture& o) const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) != o.At(x, y)) return false;
        return true;
    }
};

TEST(TextLayout, CaretAndHitTestRoundTrip) {
    Field f(TXTBIT_MULTILINE | TXTBIT_WORDWRAP, {0, 0, 150, 300});
    f.SetText(u"Round trips of every position, 中文 too, across wrapped lines.\r\nA second paragraph.");
    // One less than WM_GETTEXTLENGTH, since the single \r\n is one unit to the engine, which makes
    // length the last caret position.
    std::int32_t length = std::int32_t(f.Send(WM_GETTEXTLENGTH)) - 1;
    int lastY = -1;
    for (std::int32_t cp = 0; cp <= length; ++cp) {
        Pos p = PosOf(f, cp);
        // A point 1 px right of and 2 px below a caret's top-left must map back to that same
        // position; y never decreasing and a final y above 30 show that the lines wrapped.
        EXPECT_EQ(CharAt(f, p.x + 1, p.y + 2), cp) << cp;
        EXPECT_GE(p.y, lastY);
        lastY = p.y;
    }
    EXPECT_GT(lastY, 30);
}

// With every character one advance wide, a caret at position n sits at n × advance. Ctrl+Right
// goes from 0 to 6 and then 11, the word starts, and End goes to 16.
TEST(TextLayout, HomeEndAndWordMovesOnAPinnedFont) {
    Field f;
    f.SetText(u"alpha beta gamma");
    int advance = PosOf(f, 1).x - PosOf(f, 0).x;
    ASSERT_GT(advance, 4);
    f.Key(VK_RIGHT, false, true);
    EXPECT_EQ(f.Selection().cpMin, 6);
    EXPECT_EQ(f.host.caretX, 6 * advance);
    f.Key(VK_RIGHT, false, true);
    EXPECT_EQ(f.Selection().cpMin, 11);
    f.Key(VK_END);
    EXPECT_EQ(f.Selection().cpMin, 16);
    EXPECT_EQ(f.host.caretX, 16 * advance);
    f.Key(VK_LEFT, false, true);
    EXPECT_EQ(f.Selection().cpMin, 11);
    // Shift+Home from 11 selects 0..11, with the caret at 0 and hidden.
    f.Key(VK_HOME, true);
    CharRange r = f.Selection();
    EXPECT_EQ(r.cpMin, 0);
    EXPECT_EQ(r.cpMax, 11);
    EXPECT_FALSE(f.host.caretShown);  // the selection hides the caret
    EXPECT_EQ(f.host.caretX, 0);
    // Right without Shift collapses the selection to its end, 11, and shows the caret again.
    f.Key(VK_RIGHT);
    EXPECT_EQ(f.Selection().cpMin, 11);
    EXPECT_TRUE(f.host.caretShown);
}

// 200 characters are much wider than the 200 px client, so typing scrolls the view: the caret
// stays between 150 and 200, and character 0 ends up far to the left.
TEST(TextLayout, LongLineScrollsToKeepTheCaretVisible) {
    Field f;
    std::u16string line(200, u'x');
    f.Type(line);
    EXPECT_GE(f.host.caretX, 0);
    EXPECT_LT(f.host.caretX, 200);
    EXPECT_GT(f.host.caretX, 150);
    EXPECT_LT(PosOf(f, 0).x, -1000);
    f.Key(VK_HOME);
    EXPECT_EQ(f.host.caretX, 0);
    EXPECT_EQ(PosOf(f, 0).x, 0);
    f.Key(VK_END);
    EXPECT_LT(f.host.caretX, 200);
    // Deleting text brings the scrolled text back.
    f.Select(0, -1);
    // After everything is selected and deleted, the view returns to the caret at 0.
    f.Send(WM_CHAR, VK_BACK);
    EXPECT_EQ(f.host.caretX, 0);
}

TEST(TextLayout, CentredSingleLineScrollsLeftAlignedWhenItOverflows) {
    Field f;
    f.host.paraFormat.wAlignment = PFA_CENTER;
    f.engine->OnTxPropertyBitsChange(TXTBIT_PARAFORMATCHANGE, TXTBIT_PARAFORMATCHANGE);
    f.SetText(u"abc");
    Pos start = PosOf(f, 0), end = PosOf(f, 3);
    // Centred text leaves equal margins: start.x is about 200 − end.x.
    EXPECT_NEAR(start.x, 200 - end.x, 2);
    f.SetText(std::u16string(60, u'w'));
    // Text wider than the client is placed from the left edge so it can scroll.
    EXPECT_EQ(PosOf(f, 0).x, 0);
}

TEST(TextLayout, InsetComesFromTheHostInHimetric) {
    Field f;
    f.host.insetHimetric = {0, 132, 0, 0};  // 5 pixels at 96 DPI
    f.engine->OnTxPropertyBitsChange(TXTBIT_VIEWINSETCHANGE, TXTBIT_VIEWINSETCHANGE);
    f.SetText(u"x");
    // 132 × 96 / 2540 = 4.99, which the engine must round to 5 px.
    EXPECT_EQ(PosOf(f, 0).y, 5);
    EXPECT_EQ(f.host.caretY, 5);
}

TEST(TextLayout, ScrollRangeIsTheContentHeight) {
    Field f(TXTBIT_MULTILINE, {0, 0, 200, 60});
    f.AddVerticalBar();
    f.SetText(u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    // cp 2 starts line "2" (the "1" plus its one-unit mark), so this is one line's height.
    int lineHeight = PosOf(f, 2).y - PosOf(f, 0).y;
    EXPECT_FALSE(f.host.vBar.disabled);
    // The range maximum is the full content height of ten lines, and Ctrl+End moves the position
    // to that height minus the 60 px client.
    EXPECT_EQ(f.host.vBar.maximum, 10 * lineHeight);
    EXPECT_EQ(f.host.vBar.position, 0);
    f.Key(VK_END, false, true);
    EXPECT_EQ(f.host.vBar.position, 10 * lineHeight - 60);
    // The thumb position 7 travels in the high word and scrolls by 7 pixels.
    f.Send(WM_VSCROLL, SB_THUMBTRACK | (7 << 16), 1);
    EXPECT_EQ(PosOf(f, 0).y, -7);
    // EM_SCROLL reports success in its high word; a page up from 7 px returns to the top.
    EXPECT_EQ(f.Send(EM_SCROLL, SB_PAGEUP) >> 16, 1);
    EXPECT_EQ(PosOf(f, 0).y, 0);
    f.SetText(u"short");
    // Text that fits leaves the bar disabled.
    EXPECT_TRUE(f.host.vBar.disabled);
}

TEST(TextLayout, MouseSelectsAndDoubleClickTakesAWord) {
    Field f;
    f.SetText(u"alpha beta gamma");
    int advance = PosOf(f, 1).x;
    // Press at character 2, drag to the x of character 8 below the text, release: the selection is
    // 2..8.
    f.Send(WM_LBUTTONDOWN, MK_LBUTTON, Field::Point(advance * 2, 10));
    f.Send(WM_MOUSEMOVE, MK_LBUTTON, Field::Point(advance * 8, 40));  // below the text
    f.Send(WM_LBUTTONUP, 0, Field::Point(advance * 8, 10));
    CharRange r = f.Selection();
    EXPECT_EQ(r.cpMin, 2);
    EXPECT_EQ(r.cpMax, 8);
    // The double-click lands inside "beta" and takes the word 6..10.
    f.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, Field::Point(advance * 7 + 2, 10));
    r = f.Selection();
    EXPECT_EQ(r.cpMin, 6);
    EXPECT_EQ(r.cpMax, 10);
    // Shift+click extends: Shift is read from the key state, as a toolkit window's press comes
    // with wParam 1 alone.
    f.host.shift = true;
    // With Shift held, the click extends from the anchor 6 to 14.
    f.Send(WM_LBUTTONDOWN, MK_LBUTTON, Field::Point(advance * 14, 10));
    EXPECT_EQ(f.Selection().cpMin, 6);
    EXPECT_EQ(f.Selection().cpMax, 14);
}

TEST(TextLayout, LinksRaiseEnLinkOnceDetectionIsOn) {
    Field f;
    f.SetText(u"see https://example.org/x now");
    int advance = PosOf(f, 1).x;
    // Before detection is on, a click on the URL raises no EN_LINK.
    f.Send(WM_LBUTTONUP, 0, Field::Point(advance * 8, 10));
    EXPECT_TRUE(f.host.links.empty());
    f.Send(EM_AUTOURLDETECT, 1);
    f.Send(WM_LBUTTONUP, 0, Field::Point(advance * 8 + 1, 10));
    ASSERT_EQ(f.host.links.size(), 1u);
    EXPECT_EQ(f.host.links[0].msg, WM_LBUTTONUP);
    EXPECT_EQ(f.host.links[0].chrg.cpMin, 4);
    EXPECT_EQ(f.host.links[0].chrg.cpMax, 25);
    // Character 27 is in "now", past the link, so no second notice is raised.
    f.Send(WM_LBUTTONUP, 0, Field::Point(advance * 27 + 1, 10));
    EXPECT_EQ(f.host.links.size(), 1u);
}

TEST(TextLayout, SelectionIsDrawnInTheHostsColours) {
    Field f;
    f.SetText(u"hello world");
    int fiveEnd = PosOf(f, 5).x;
    f.Select(0, 5);
    Picture picture(f, 200, 30);
    picture.Save("textengine-selection.png");
    int ySel = PosOf(f, 0).y + 2;
    // Background of the selection where no glyph is: 0x3399FF; after it: white.
    int blue = 0, white = 0;
    // The host's highlight 0xFF9933 is a COLORREF (blue in the high byte), so it appears as pixel
    // 0x3399FF.
    for (int x = 0; x < fiveEnd; ++x) blue += picture.At(x, ySel) == 0x3399FF;
    int textEnd = PosOf(f, 11).x;
    for (int x = textEnd + 1; x < 200; ++x) white += picture.At(x, ySel) == 0xFFFFFF;
    EXPECT_GT(blue, fiveEnd / 2);
    EXPECT_EQ(white, 200 - textEnd - 1);
    // Selected glyphs are white on blue: no dark pixel inside the selection.
    int dark = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < fiveEnd; ++x) dark += (picture.At(x, y) & 0xFF) < 0x40;
    EXPECT_EQ(dark, 0);
    // The unselected text after the selection is still drawn in ink.
    EXPECT_GT(picture.Inked(fiveEnd + 1, 200), 20);
    // Without the focus and with hide-selection the selection is not drawn.
    f.engine->OnTxPropertyBitsChange(TXTBIT_HIDESELECTION, TXTBIT_HIDESELECTION);
    f.Send(WM_KILLFOCUS);
    Picture hidden(f, 200, 30);
    EXPECT_NE(hidden.At(1, ySel), 0x3399FFu);
}

TEST(TextLayout, PasswordMaskDrawsEveryCharacterAlike) {
    Field masked(TXTBIT_USEPASSWORD);
    masked.SetText(u"iiil");
    Field other(TXTBIT_USEPASSWORD);
    other.SetText(u"WMW中");
    Field clear;
    clear.SetText(u"iiil");
    Picture a(masked, 200, 30), b(other, 200, 30), c(clear, 200, 30);
    a.Save("textengine-password.png");
    // Different characters that are masked draw the same picture, while the unmasked text differs.
    EXPECT_TRUE(a.SameAs(b));
    EXPECT_FALSE(a.SameAs(c));
    EXPECT_GT(a.Inked(0, 200), 20);
    // The mask is measured as drawn: four equal cells.
    int cell = PosOf(masked, 1).x;
    EXPECT_GT(cell, 0);
    EXPECT_EQ(PosOf(masked, 4).x, 4 * cell);
    // Clearing the password bit shows the text again.
    masked.engine->OnTxPropertyBitsChange(TXTBIT_USEPASSWORD, 0);
    Picture d(masked, 200, 30);
    EXPECT_TRUE(d.SameAs(c));
}

TEST(TextLayout, RichTextDrawsItsFormats) {
    Field f(TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP, {0, 0, 240, 120});
    struct Piece {
        const char16_t* text;
        std::uint32_t effects, color;
        int pixels;
    };
    // COLORREF values: 0x0000FF is red and 0x008000 is green; the "\r" inside a piece makes a new
    // paragraph.
    const Piece pieces[] = {{u"Bold red ", CFE_BOLD, 0x0000FF, 16},
                            {u"italic ", CFE_ITALIC, 0x008000, 12},
                            {u"underlined ", CFE_UNDERLINE, 0, 12},
                            {u"struck\r", CFE_STRIKEOUT, 0x800000, 12},
                            {u"中文 and a link: https://example.org/ wraps onto the next line", 0, 0, 12}};
    for (const Piece& p : pieces) {
        f.Select(-2, -1);
        CharFormat format = PinnedFont(p.pixels);
        format.dwMask = CFM_EFFECTS | CFM_COLOR | CFM_SIZE;
        format.dwEffects = p.effects;
        format.crTextColor = p.color;
        f.Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<std::intptr_t>(&format));
        f.Replace(p.text);
    }
    f.Send(EM_AUTOURLDETECT, 1);
    f.Select(0, 4);
    Picture picture(f, 240, 120);
    picture.Save("textengine-rich.png");
    // The red of the bold words and the green of the italic ones are there.
    int red = 0, green = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 240; ++x) {
            std::uint32_t c = picture.At(x, y);
            int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
            // Pixels where one channel clearly exceeds both others are counted as red or green;
            // the thresholds leave room for antialiased edges.
            red += r > g + 80 && r > b + 80;
            green += g > r + 40 && g > b + 40;
        }
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(green, 5);
    // The long last paragraph wraps, so there are more than three lines.
    EXPECT_GT(f.Send(EM_GETLINECOUNT), 3);
}

TEST(TextLayout, InvalidatesOnlyTheChangedLineAndReportsCaret) {
    Field f(TXTBIT_MULTILINE, {0, 0, 200, 200});
    f.SetText(u"one\r\ntwo\r\nthree");
    f.Select(5, 5);
    f.host.invalidations = 0;
    // Typing at 5 on line "two" must invalidate once, from that line's top to no lower than the
    // next line.
    f.Type(u"x");
    EXPECT_EQ(f.host.invalidations, 1);
    ASSERT_TRUE(f.host.lastInvalid.has_value());
    Pos line = PosOf(f, 4);
    EXPECT_EQ(f.host.lastInvalid->top, line.y);
    // After the insert, "three" starts at 9, so this bounds the rectangle above the third line.
    EXPECT_LT(f.host.lastInvalid->bottom, PosOf(f, 9).y + 1);
    EXPECT_EQ(f.host.caretY, line.y);
}

TEST(TextLayout, ScrollingIsAViewChangeAndEditsInvalidate) {
    Field f(TXTBIT_MULTILINE, {0, 0, 200, 60});
    f.AddVerticalBar();
    f.SetText(u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    int lineHeight = PosOf(f, 2).y - PosOf(f, 0).y;
    f.Select(6, 6);
    f.host.invalidations = f.host.viewChanges = 0;
    // A one-line scroll is reported as a view change with no invalidation; typing afterwards
    // invalidates without a view change.
    f.Send(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(PosOf(f, 0).y, -lineHeight);
    EXPECT_EQ(f.host.viewChanges, 1);
    EXPECT_EQ(f.host.invalidations, 0);
    EXPECT_EQ(f.host.caretY, PosOf(f, 6).y);
    f.Type(u"x");
    EXPECT_EQ(f.host.viewChanges, 1);
    EXPECT_EQ(f.host.invalidations, 1);
    // Ctrl+End moves the caret out of view, so the view scrolls and a second view change is
    // counted.
    f.Key(VK_END, false, true);  // the caret scrolls the view
    EXPECT_EQ(f.host.viewChanges, 2);
}

TEST(TextLayout, ZoomIsTheClientHeightOverTheExtent) {
    Field f(TXTBIT_MULTILINE, {0, 0, 200, 60});
    f.SetText(u"abc\r\ndef");
    Pos a = PosOf(f, 0), b = PosOf(f, 1), below = PosOf(f, 4);
    // Half the client's HIMETRIC size makes the zoom 2, so the distances double within a pixel or
    // two of rounding.
    f.host.extent = Size{200 * 2540 / 96 / 2, 60 * 2540 / 96 / 2};
    f.engine->OnTxPropertyBitsChange(TXTBIT_EXTENTCHANGE, TXTBIT_EXTENTCHANGE);
    EXPECT_NEAR(PosOf(f, 1).x - PosOf(f, 0).x, 2 * (b.x - a.x), 1);
    EXPECT_NEAR(PosOf(f, 4).y - PosOf(f, 0).y, 2 * (below.y - a.y), 2);
    f.host.extent.reset();
    f.engine->OnTxPropertyBitsChange(TXTBIT_EXTENTCHANGE, TXTBIT_EXTENTCHANGE);
    EXPECT_EQ(PosOf(f, 1).x, b.x);
    EXPECT_EQ(PosOf(f, 4).y, below.y);
}

TEST(TextLayout, NumberedParagraphsDrawTheirNumbers) {
    Field f(TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP, {0, 0, 200, 120});
    f.SetText(u"plain\r\nfirst item that wraps onto another line\r\nsecond\r\nbullet");
    auto number = [&](std::int32_t from, std::int32_t to, int numbering) {
        f.Select(from, to);
        ParaFormat format;
        format.dwMask = PFM_NUMBERING;
        format.wNumbering = std::uint16_t(numbering);
        f.Send(EM_SETPARAFORMAT, 0, reinterpret_cast<std::intptr_t>(&format));
    };
    // 6..50 spans "first item…" (6..44) and "second" (46..51); 56 lies in "bullet", which starts
    // at 53.
    number(6, 50, PFN_ARABIC);
    number(56, 56, PFN_BULLET);
    f.Select(0, 0);
    Picture picture(f, 200, 120);
    picture.Save("textengine-numbering.png");
    Pos plain = PosOf(f, 0), first = PosOf(f, 6), wrapped = PosOf(f, 33), second = PosOf(f, 46);
    EXPECT_EQ(plain.x, 0);
    EXPECT_GT(first.x, 8);
    EXPECT_EQ(wrapped.x, first.x);  // every line of a numbered paragraph starts after its number
    EXPECT_GT(wrapped.y, first.y);
    EXPECT_EQ(second.x, first.x);
    int lineHeight = second.y - wrapped.y;
    // Counts ink left of a line's text across one line height; only a paragraph's first line
    // carries its number, so the wrapped line has none.
    auto inkBefore = [&](Pos at) {
        int n = 0;
        for (int y = at.y; y < at.y + lineHeight; ++y)
            for (int x = 0; x < at.x - 1; ++x) n += picture.At(x, y) != 0xFFFFFF;
        return n;
    };
    EXPECT_GT(inkBefore(first), 5);
    EXPECT_EQ(inkBefore(wrapped), 0);
    EXPECT_GT(inkBefore(second), 5);
    EXPECT_GT(inkBefore(PosOf(f, 53)), 5);
}

// A long line is laid out in pieces; edits anywhere in it must leave it placed and drawn as a
// line laid out afresh.
TEST(TextLayout, LongLineEditedAnywhereMatchesAFreshLayout) {
    Field f;
    std::u16string line;
    // Every seventh piece is one long unbroken word, so the line has runs with no break points.
    for (int i = 0; line.size() < 3000; ++i)
        line += i % 7 == 0 ? u"unbrokenrunoflettersthatisverylongindeedandgoesonandonandonandonandon"
                           : u"word" + std::u16string(1, char16_t(u'a' + i % 26)) + u" ";
    f.SetText(line);
    f.Select(1500, 1500);
    f.Type(u"typed in the middle ");
    f.Select(0, 0);
    f.Type(u"A");
    f.Select(700, 900);
    f.Send(WM_CHAR, VK_BACK);
    f.Select(-2, -1);
    f.Type(u" end");
    const std::u16string text = f.Text();
    // Starting from line.size(): plus 20 typed in the middle, plus "A", minus the 200 deleted,
    // plus " end".
    ASSERT_EQ(text.size(), line.size() + 20 + 1 - 200 + 4);
    EXPECT_EQ(f.Send(EM_GETLINECOUNT), 1);
    EXPECT_EQ(f.Send(EM_LINELENGTH, 0), std::intptr_t(text.size()));

    Field fresh;
    fresh.SetText(text);
    int advance = PosOf(fresh, 1).x - PosOf(fresh, 0).x;
    ASSERT_GT(advance, 4);
    int origin = PosOf(f, 0).x, freshOrigin = PosOf(fresh, 0).x;
    for (std::int32_t cp = 0; cp <= std::int32_t(text.size());
         cp += cp % 128 < 3 || cp % 128 > 124 ? 1 : 13) {
        Pos p = PosOf(f, cp);
        ASSERT_EQ(p.x - origin, cp * advance) << cp;
        ASSERT_EQ(PosOf(fresh, cp).x - freshOrigin, cp * advance) << cp;
        ASSERT_EQ(CharAt(f, p.x + 1, p.y + 2), cp) << cp;
    }
    // Drawn alike where the edits were, and between.
    for (int at : {0, 700, 1500, 1530, 2222, int(text.size())}) {
        // Scrolls so that position at sits about 100 px in from the left edge, or stays at 0 near
        // the start.
        int scroll = std::max(0, at * advance - 100);
        f.Send(WM_HSCROLL, SB_THUMBPOSITION | (std::uint32_t(scroll) << 16));
        fresh.Send(WM_HSCROLL, SB_THUMBPOSITION | (std::uint32_t(scroll) << 16));
        Picture a(f, 200, 30), b(fresh, 200, 30);
        EXPECT_GT(a.Inked(0, 200), 50) << at;
        EXPECT_TRUE(a.SameAs(b)) << at;
    }
}

// A document too large to lay out at once still answers line questions exactly, and its scroll
// range is the exact height once every line has been counted.
TEST(TextLayout, LargeDocumentAnswersLineQuestionsExactly) {
    // Kinds whose estimated heights are off: wide characters in a fallback face, wrapped runs.
    const std::u16string kinds[] = {u"short", u"中文中文中文中文中文中文中文中", std::u16string(90, u'x')};
    // Each kind is measured alone in a two-paragraph field: lines per paragraph is half the count,
    // and height is the y where the second paragraph starts, after a one-unit mark.
    int lines[3], heights[3];
    for (int k = 0; k < 3; ++k) {
        Field one(TXTBIT_MULTILINE | TXTBIT_WORDWRAP, {0, 0, 200, 100});
        one.AddVerticalBar();
        one.SetText(kinds[k] + u"\r\n" + kinds[k]);
        lines[k] = int(one.Send(EM_GETLINECOUNT)) / 2;
        heights[k] = PosOf(one, std::int32_t(kinds[k].size()) + 1).y - PosOf(one, 0).y;
    }
    ASSERT_EQ(lines[1], 1);
    ASSERT_GT(lines[2], 2);

    std::u16string text;
    std::vector<std::int32_t> starts;
    std::vector<int> firstLines;
    int line = 0, height = 0;
    for (int i = 0; i < 3000; ++i) {
        // (i × 7) % 3 cycles 0, 1, 2, so the kinds interleave in order.
        int k = (i * 7) % 3;
        if (i > 0) text += u"\r\n";
        starts.push_back(std::int32_t(text.size()) - i);  // paragraph marks count one unit
        firstLines.push_back(line);
        text += kinds[k];
        line += lines[k];
        height += heights[k];
    }
    auto field = [&] {
        auto f = std::make_unique<Field>(TXTBIT_MULTILINE | TXTBIT_WORDWRAP, Rect{0, 0, 200, 100});
        f->AddVerticalBar();
        f->SetText(text);
        return f;
    };
    // Asked by line first, then by position first.
    auto byLine = field();
    // Lines are asked in an order that jumps forwards and back rather than running in sequence.
    for (int i : {2000, 17, 2999, 1500})
        EXPECT_EQ(byLine->Send(EM_LINEINDEX, std::uintptr_t(firstLines[i])), starts[i]) << i;
    auto fields = field();
    Field& f = *fields;
    for (int i : {2000, 17, 2999, 1500})
        EXPECT_EQ(f.Send(EM_LINEFROMCHAR, std::uintptr_t(starts[i])), firstLines[i]) << i;
    EXPECT_EQ(f.Send(EM_GETLINECOUNT), line);
    // A line index one past the last line yields -1.
    EXPECT_EQ(f.Send(EM_LINEINDEX, std::uintptr_t(line)), -1);
    f.Key(VK_END, false, true);
    EXPECT_EQ(f.host.vBar.maximum, height);
    EXPECT_EQ(f.host.vBar.position, height - 100);
    Pos end = PosOf(f, starts[2999]);
    // The last paragraph's top is height minus its own height, less the scroll position of height
    // − 100.
    EXPECT_EQ(end.y, height - heights[(2999 * 7) % 3] - (height - 100));
    Picture bottom(f, 200, 100);
    EXPECT_GT(bottom.Inked(0, 200), 50);
    f.Key(VK_HOME, false, true);
    EXPECT_EQ(PosOf(f, 0).y, 0);
    EXPECT_EQ(CharAt(f, 1, 2), 0);
}

// The program's aliases hold inside the engine: "微软雅黑" is drawn with the face the rest of the
// program draws it with, glyph for glyph.
TEST(TextLayout, WindowsChineseFacesUseTheProgramsAliases) {
    // Loads the alias through the engine's font map and checks the family it resolves to, then
    // checks that the program's resolver gives the same; the objects are released in reverse
    // order.
    PangoFontDescription* d = pango_font_description_from_string("微软雅黑 12px");
    PangoContext* context = pango_font_map_create_context(EngineFonts());
    PangoFont* font = pango_font_map_load_font(EngineFonts(), context, d);
    ASSERT_NE(font, nullptr);
    PangoFontDescription* loaded = pango_font_describe(font);
    EXPECT_STREQ(pango_font_description_get_family(loaded), "WenQuanYi Micro Hei");
    EXPECT_EQ(gfx::ResolvedFamily("微软雅黑"), "WenQuanYi Micro Hei");
    pango_font_description_free(loaded);
    g_object_unref(font);
    g_object_unref(context);
    pango_font_description_free(d);

    auto drawn = [](const std::u16string& face) {
        Field f;
        CharFormat format = PinnedFont(14);
        // Clears the whole face array first, so none of the longer pinned name is left after a
        // shorter face.
        std::fill(std::begin(format.szFaceName), std::end(format.szFaceName), u'\0');
        std::copy(face.begin(), face.end(), format.szFaceName);
        f.Send(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<std::intptr_t>(&format));
        f.SetText(u"你好 Orvane");
        return std::make_unique<Picture>(f, 200, 30);
    };
    auto alias = drawn(u"微软雅黑"), named = drawn(u"WenQuanYi Micro Hei"), other = drawn(u"DejaVu Serif");
    alias->Save("textengine-alias.png");
    EXPECT_GT(alias->Inked(0, 200), 50);
    // The alias must draw pixel for pixel like the face it maps to, and differently from an
    // unrelated face.
    EXPECT_TRUE(alias->SameAs(*named));
    EXPECT_FALSE(alias->SameAs(*other));
}

}  // namespace
}  // namespace orvane::textengine::testing
