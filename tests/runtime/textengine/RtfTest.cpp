// RTF in and out through EM_STREAMIN and EM_STREAMOUT, and the reader on bad input.
#include <gtest/gtest.h>

#include <string>

#include "FakeHost.h"
#include "runtime/textengine/Rtf.h"

namespace orvane::textengine::testing {
namespace {

// Hands out or collects bytes at most `chunk` at a time, as the Edit's stream callback does.
struct Stream {
    // bytes is the source when reading and the sink when writing, position is the read cursor,
    // chunk caps each call, and calls counts the callbacks.
    std::string bytes;
    std::size_t position = 0;
    std::int32_t chunk = 4096;
    int calls = 0;

    // Copies the smallest of the asked count, chunk and what remains, and reports it in done. For
    // example, 10 bytes at chunk 4 hand out 4, 4, 2 and then 0, and the final zero is the end of
    // input.
    static std::uint32_t In(std::uintptr_t cookie, std::uint8_t* buffer, std::int32_t count,
                            std::int32_t* done) {
        auto* s = reinterpret_cast<Stream*>(cookie);
        ++s->calls;
        std::size_t n =
            std::min<std::size_t>({std::size_t(count), std::size_t(s->chunk), s->bytes.size() - s->position});
        std::copy_n(s->bytes.data() + s->position, n, buffer);
        s->position += n;
        *done = std::int32_t(n);
        return 0;
    }
    // Accepts at most chunk bytes of what the engine offers and reports only that many, so with a
    // small chunk the engine has to offer the rest again.
    static std::uint32_t Out(std::uintptr_t cookie, std::uint8_t* buffer, std::int32_t count,
                             std::int32_t* done) {
        auto* s = reinterpret_cast<Stream*>(cookie);
        ++s->calls;
        std::int32_t n = std::min(count, s->chunk);
        s->bytes.append(reinterpret_cast<const char*>(buffer), std::size_t(n));
        *done = n;
        return 0;
    }
};

// The EditStream aggregate is cookie, error and callback; the cookie is the local Stream's
// address, valid only for this call.
std::intptr_t StreamIn(Field& f, const std::string& rtf, std::int32_t chunk = 4096,
                       std::uint32_t flags = SF_RTF) {
    Stream s{rtf, 0, chunk};
    EditStream es{reinterpret_cast<std::uintptr_t>(&s), 0, &Stream::In};
    return f.Send(EM_STREAMIN, flags, reinterpret_cast<std::intptr_t>(&es));
}

// Also checks that EM_STREAMOUT's count equals the bytes actually collected and that no error was
// left in dwError.
std::string StreamOut(Field& f, std::int32_t chunk = 4096) {
    Stream s;
    s.chunk = chunk;
    EditStream es{reinterpret_cast<std::uintptr_t>(&s), 0, &Stream::Out};
    std::intptr_t n = f.Send(EM_STREAMOUT, SF_RTF, reinterpret_cast<std::intptr_t>(&es));
    EXPECT_EQ(n, std::intptr_t(s.bytes.size()));
    EXPECT_EQ(es.dwError, 0u);
    return s.bytes;
}

// Selects the single unit at cp, so the selection's format is that character's format.
CharFormat FormatAt(Field& f, std::int32_t cp) {
    f.Select(cp, cp + 1);
    CharFormat format;
    f.Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<std::intptr_t>(&format));
    return format;
}

// Sets the format on the selection first, so the replacing text takes it.
void Append(Field& f, std::u16string text, std::uint32_t effects, std::uint32_t color, int pixels) {
    f.Select(-2, -1);
    CharFormat format = PinnedFont(pixels);
    // The mask leaves the face out, so the text keeps the face it already has.
    format.dwMask = CFM_EFFECTS | CFM_COLOR | CFM_SIZE;
    format.dwEffects = effects;
    format.crTextColor = color;
    f.Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<std::intptr_t>(&format));
    f.Replace(text);
}

// Collapses the selection to cp and reads the format of the paragraph containing it.
ParaFormat ParaAt(Field& f, std::int32_t cp) {
    f.Select(cp, cp);
    ParaFormat format;
    f.Send(EM_GETPARAFORMAT, 0, reinterpret_cast<std::intptr_t>(&format));
    return format;
}

// \line breaks the line inside its paragraph; \pn numbers paragraphs, its number text is the
// engine's to draw. Both survive a round trip.
TEST(Rtf, LineBreaksAndNumberingRoundTrip) {
    // Five paragraphs numbered bullet, decimal, decimal (continued), upper Roman and none. The
    // \pntext groups carry number text that must not appear in the document text, as the expected
    // string shows.
    const std::string rtf =
        "{\\rtf1\\ansi\\pard{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}bullet\\par"
        "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}first\\line second\\par"
        "{\\pntext 2.\\tab}next\\par\\pard{\\pn\\pnlvlbody\\pnucrm}roman\\par\\pard plain}";
    // \line becomes \v inside a paragraph, while each \par reads back as \r\n through WM_GETTEXT.
    const std::u16string text = u"bullet\r\nfirst\vsecond\r\nnext\r\nroman\r\nplain";
    const int numbering[] = {PFN_BULLET, PFN_ARABIC, PFN_ARABIC, PFN_UCROMAN, 0};
    // With each mark counted as one unit, the starts are: "bullet" at 0, then 6 + 1 = 7, then
    // "first\vsecond" of 12 units + 1 = 20, then "next" 4 + 1 = 25, then "roman" 5 + 1 = 31.
    const std::int32_t starts[] = {0, 7, 20, 25, 31};  // a paragraph mark is one unit
    std::string written;
    // Pass 0 reads the hand-written RTF and pass 1 reads what pass 0 wrote, so the writer's output
    // must meet the same checks.
    for (int pass = 0; pass < 2; ++pass) {
        Field f(TXTBIT_RICHTEXT | TXTBIT_MULTILINE, {0, 0, 300, 200});
        StreamIn(f, pass == 0 ? rtf : written);
        ASSERT_EQ(f.Text(), text) << pass;
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(ParaAt(f, starts[p]).wNumbering, numbering[p]) << pass << " " << p;
        // The soft break makes a display line, not a paragraph.
        EXPECT_EQ(f.Send(EM_GETLINECOUNT), 6);
        // The third display line begins at "second": 7 + the six units of "first\v" = 13.
        EXPECT_EQ(f.Send(EM_LINEINDEX, 2), 13);
        std::int32_t point[2][2] = {};
        // EM_POSFROMCHAR takes the output point in wParam and the position in lParam; the start of
        // "first" and the start of "second" share x, and "second" lies lower.
        f.Send(EM_POSFROMCHAR, reinterpret_cast<std::uintptr_t>(point[0]), 7);
        f.Send(EM_POSFROMCHAR, reinterpret_cast<std::uintptr_t>(point[1]), 13);
        EXPECT_EQ(point[0][0], point[1][0]);
        EXPECT_GT(point[1][1], point[0][1]);
        written = StreamOut(f);
        EXPECT_NE(written.find("\\line"), std::string::npos);
    }
    // A single line shows the break as a blank.
    Field line;
    line.SetText(u"one\vtwo");
    EXPECT_EQ(line.Send(EM_GETLINECOUNT), 1);
}

// 41 paragraphs, each mixing characters the writer must escape (braces and a backslash), CJK text
// and a surrogate-pair emoji, in three runs of different effects, colours and sizes.
TEST(Rtf, RoundTripBeyondOneBufferInSplitChunks) {
    Field source(TXTBIT_RICHTEXT | TXTBIT_MULTILINE);
    int paragraphs = 0;
    while (true) {
        Append(source, u"粗体 bold {braces} \\ ", CFE_BOLD, 0x0000FF, 20);
        Append(source, u"italic underline 😀 ", CFE_ITALIC | CFE_UNDERLINE, 0x00AA00, 12);
        Append(source, u"strike\r\n", CFE_STRIKEOUT, 0, 16);
        ++paragraphs;
        // The break comes after the increment, so paragraphs ends at 41.
        if (paragraphs > 40) break;
    }
    source.Select(0, 5);
    ParaFormat para;
    para.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT;
    para.wAlignment = PFA_CENTER;
    para.dxStartIndent = 300;
    para.dxOffset = 150;
    para.dxRightIndent = 90;
    source.Send(EM_SETPARAFORMAT, 0, reinterpret_cast<std::intptr_t>(&para));
    // Written out through 1000-byte accepts; the size check makes sure the output is longer than
    // 4096, the default chunk.
    std::string rtf = StreamOut(source, 1000);
    ASSERT_GT(rtf.size(), 4096u);

    Field copy(TXTBIT_RICHTEXT | TXTBIT_MULTILINE);
    // Read back in 777-byte pieces, a size that does not line up with the 1000-byte writes.
    std::intptr_t read = StreamIn(copy, rtf, 777);
    // EM_STREAMIN counts each paragraph mark as one unit, while WM_GETTEXTLENGTH counts it as
    // \r\n, so the two differ by one per paragraph.
    EXPECT_EQ(read, std::intptr_t(copy.Send(WM_GETTEXTLENGTH) - paragraphs));
    EXPECT_EQ(copy.Text(), source.Text());
    for (std::int32_t cp : {0, 5, 20, 45, 100, 700}) {
        CharFormat a = FormatAt(source, cp), b = FormatAt(copy, cp);
        // Only the effect bits are compared, masked with CFM_EFFECTS.
        EXPECT_EQ(a.dwEffects & CFM_EFFECTS, b.dwEffects & CFM_EFFECTS) << cp;
        EXPECT_EQ(a.crTextColor, b.crTextColor) << cp;
        EXPECT_EQ(a.yHeight, b.yHeight) << cp;
        EXPECT_EQ(std::u16string(a.szFaceName), std::u16string(b.szFaceName)) << cp;
    }
    copy.Select(0, 0);
    ParaFormat back;
    copy.Send(EM_GETPARAFORMAT, 0, reinterpret_cast<std::intptr_t>(&back));
    EXPECT_EQ(back.wAlignment, PFA_CENTER);
    EXPECT_EQ(back.dxStartIndent, 300);
    EXPECT_EQ(back.dxOffset, 150);
    EXPECT_EQ(back.dxRightIndent, 90);
    // A paragraph's text is 19 + 20 + 6 = 45 units, so with a one-unit mark the second paragraph
    // starts at 46. cp 60 lies there and must keep left alignment.
    copy.Select(60, 60);
    copy.Send(EM_GETPARAFORMAT, 0, reinterpret_cast<std::intptr_t>(&back));
    EXPECT_EQ(back.wAlignment, PFA_LEFT);
}

TEST(Rtf, ReadsTheListedControlWords) {
    RunStyle base;
    base.face = u"Base";
    base.effects = CFE_AUTOCOLOR;
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1 "
        "Mono;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Something;}{\\*\\unknown {nested} text}"
        "\\pard\\qc\\li100\\fi-20\\f0\\fs30\\cf1\\b \\'c4\\'e3\\'ba\\'c3\\b0\\par"
        "\\pard\\qr\\f1\\i\\ul\\strike\\up4 A\\i0\\ul0\\strike0\\dn2 "
        "B\\nosupersub\\u8364?\\uc2\\u8364??\\tab\\}x}";
    // base supplies the starting run style; once \cf sets a colour, CFE_AUTOCOLOR must be gone
    // from the effects, as checked below.
    RtfText out = ReadRtf(rtf, base, ParaStyle{});
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.fragment.text, u"你好\rAB€€\t}x");
    ASSERT_EQ(out.fragment.marks.size(), 1u);
    EXPECT_EQ(out.fragment.marks[0].alignment, PFA_CENTER);
    // \li100 with \fi-20 is stored as a start indent of 100 + (-20) = 80 and an offset of 20.
    EXPECT_EQ(out.fragment.marks[0].startIndent, 80);
    EXPECT_EQ(out.fragment.marks[0].offset, 20);
    EXPECT_EQ(out.lastParagraph.alignment, PFA_RIGHT);
    ASSERT_GE(out.fragment.runs.size(), 4u);
    const RunStyle& first = out.fragment.runs[0].style;
    EXPECT_EQ(first.face, u"宋体");
    // \fs30 is 15 pt in half-points, and 30 × 10 = 300 twips.
    EXPECT_EQ(first.height, 300);
    // Colour 1 is red 255, green 0, blue 0; a COLORREF keeps red in the low byte, giving 0x0000FF.
    EXPECT_EQ(first.color, 0x0000FFu);
    EXPECT_EQ(first.effects & (CFE_BOLD | CFE_AUTOCOLOR), CFE_BOLD);
    const RunStyle& a = out.fragment.runs[2].style;  // after the mark's run
    EXPECT_EQ(a.face, u"Mono");
    EXPECT_EQ(a.effects & (CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT),
              CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT);
    EXPECT_EQ(a.offset, 40);
    EXPECT_EQ(out.fragment.runs[3].style.offset, -20);
    // Input without the RTF header is reported as not ok.
    EXPECT_FALSE(ReadRtf("plain text", base, ParaStyle{}).ok);
}

// The inputs are deep nesting, huge numbers and broken hex escapes repeated 20000 times, 10000
// font and colour entries, and truncated or stray-brace input. The last one is 10 bytes, counting
// its NUL and two high bytes.
TEST(Rtf, BadInputEndsBoundedAndIntact) {
    RunStyle base;
    std::string deep = "{\\rtf1 " + std::string(200000, '{') + "deep" + std::string(10, '}');
    std::string words = "{\\rtf1 ";
    for (int i = 0; i < 20000; ++i) words += "\\fs999999999999999999\\u-99999999999\\'zz\\'";
    std::string tables = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 10000; ++i) tables += "{\\f" + std::to_string(i) + " F;}";
    tables += "}{\\colortbl " + std::string(10000, ';') + "}\\f9999\\cf9999 ok";
    const std::string inputs[] = {deep,
                                  words,
                                  tables,
                                  "{\\rtf1",
                                  "{\\rtf1 \\",
                                  "{\\rtf1 \\'4",
                                  "{\\rtf1 }}}}}x",
                                  "{\\rtf1 \\u",
                                  std::string("{\\rtf1 \0\xff\xfe", 10)};
    // Each input must be accepted and must never yield more text units than it had bytes.
    for (const std::string& in : inputs) {
        RtfText out = ReadRtf(in, base, ParaStyle{});
        EXPECT_TRUE(out.ok);
        EXPECT_LE(out.fragment.text.size(), in.size());
    }
    // Nesting far deeper than the closing braces still yields the text.
    EXPECT_EQ(ReadRtf(deep, base, ParaStyle{}).fragment.text, u"deep");
    // References to the last font and colour entries do not add text.
    EXPECT_EQ(ReadRtf(tables, base, ParaStyle{}).fragment.text, u"ok");
    RtfLimits small;
    small.maxUnits = 5;
    // maxUnits caps the output: ten digits in, the first five out.
    EXPECT_EQ(ReadRtf("{\\rtf1 0123456789}", base, ParaStyle{}, small).fragment.text, u"01234");
}

TEST(Rtf, StreamsIntoPlainAndSingleLineFields) {
    // A single-line field keeps only the first paragraph.
    Field single;
    StreamIn(single, "{\\rtf1 {\\b first}\\par second}");
    EXPECT_EQ(single.Text(), u"first");
    Field plain(TXTBIT_MULTILINE);
    // A plain multiline field keeps every paragraph but drops the formatting.
    StreamIn(plain, "{\\rtf1 {\\b first}\\par second}");
    EXPECT_EQ(plain.Text(), u"first\r\nsecond");
    EXPECT_EQ(FormatAt(plain, 0).dwEffects & CFE_BOLD, 0u);
    // Text streams are the program's UTF-8; a failing source changes nothing.
    StreamIn(plain, "文字", 1, SF_TEXT);
    EXPECT_EQ(plain.Text(), u"文字");
    Stream s{"{\\rtf1 lost}", 0, 4096};
    // The callback fails on its first call with 7: EM_STREAMIN returns 0, the code lands in
    // dwError, and the text stays as it was.
    EditStream failing{
        reinterpret_cast<std::uintptr_t>(&s), 0,
        [](std::uintptr_t, std::uint8_t*, std::int32_t, std::int32_t*) -> std::uint32_t { return 7; }};
    EXPECT_EQ(plain.Send(EM_STREAMIN, SF_RTF, reinterpret_cast<std::intptr_t>(&failing)), 0);
    EXPECT_EQ(failing.dwError, 7u);
    EXPECT_EQ(plain.Text(), u"文字");
}

}  // namespace
}  // namespace orvane::textengine::testing
