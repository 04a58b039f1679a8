/*
 * Tests the text conversions between UTF-8, UTF-16, GBK, charsets named as on the web and numbered
 * code pages, plus the ASCII case helpers. The converters are expected to keep going on bad input,
 * putting U+FFFD or "?" where a character cannot be decoded or encoded, instead of failing the
 * whole call.
 */
#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

namespace orvane::text {
namespace {

const std::string kQiDongUtf8 = "\xE5\x90\xAF\xE5\x8A\xA8";  // 启动
// The GBK bytes for the same two characters as kQiDongUtf8, as the round-trip test shows.
const std::string kQiDongGbk = "\xC6\xF4\xB6\xAF";
// U+FFFD, the replacement character, in UTF-8, as the lone-surrogate case shows.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8, ToUtf16AndBack) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {kQiDongUtf8, u"启动"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},  // outside the BMP: a surrogate pair
    };
    // Each case runs both ways, so every pair must be an exact round trip, the empty string
    // included.
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf8, MalformedBecomesReplacementCharacter) {
    struct Case {
        std::string input;
        std::u16string expected;
    } cases[] = {
        {"a\xE5\x90", u"a\uFFFD"},  // truncated at the end
        {"\xE5\x90"
         "b",
         u"\uFFFD"
         "b"},                            // truncated before an ASCII byte
        {"\x80x", u"\uFFFDx"},            // stray continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong lead byte
        {"\xED\xA0\x80", u"\uFFFD"},      // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
        {"\xFF", u"\uFFFD"},
    };
    // Streaming the input prints the failing case.
    for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.input), c.expected) << c.input;
    EXPECT_EQ(Utf16ToUtf8(u"x\xD800y"), "x" + kFffd + "y");  // lone surrogate
    EXPECT_FALSE(IsValidUtf8("a\xE5\x90"));
    // U+FFFD itself is valid UTF-8; only malformed sequences fail the check.
    EXPECT_TRUE(IsValidUtf8(kQiDongUtf8 + kFffd));
    EXPECT_EQ(SanitizeUtf8("a\xE5\x90"), "a" + kFffd);
}

TEST(Gbk, RoundTrip) {
    EXPECT_EQ(Utf8ToGbk(kQiDongUtf8), kQiDongGbk);
    EXPECT_EQ(GbkToUtf8(kQiDongGbk), kQiDongUtf8);
    EXPECT_EQ(GbkToUtf8("plain"), "plain");
    EXPECT_EQ(Utf8ToGbk(""), "");
    EXPECT_EQ(Utf16ToGbk(u"启动"), kQiDongGbk);
    EXPECT_EQ(GbkToUtf16(kQiDongGbk), u"启动");
}

TEST(Gbk, BadInputNeverFailsAsAWhole) {
    // A character GBK lacks becomes "?", the rest converts.
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80"
                        "b"),
              "a?b");
    // Malformed UTF-8 becomes U+FFFD first, which GBK lacks.
    EXPECT_EQ(Utf8ToGbk("a\xE5\x90"), "a?");
    // An invalid GBK pair and a truncated lead byte become U+FFFD.
    EXPECT_EQ(GbkToUtf8("\xC6\xF4\xFF"
                        "x"),
              "\xE5\x90\xAF" + kFffd + "x");
    EXPECT_EQ(GbkToUtf8("ab\xC6"), "ab" + kFffd);
}

TEST(Charset, ByWebName) {
    EXPECT_EQ(DecodeCharsetToUtf8(kQiDongGbk, "GB2312"), kQiDongUtf8);
    EXPECT_EQ(DecodeCharsetToUtf8(kQiDongUtf8, "UTF-8"), kQiDongUtf8);
    EXPECT_EQ(DecodeCharsetToUtf8("caf\xE9", "iso-8859-1"), "caf\xC3\xA9");
    // An unknown or empty charset name gives nullopt instead of a guessed decoding.
    EXPECT_EQ(DecodeCharsetToUtf8("x", "no-such-charset"), std::nullopt);
    EXPECT_EQ(DecodeCharsetToUtf8("x", ""), std::nullopt);
}

TEST(CodePage, ByNumber) {
    EXPECT_EQ(DecodeCodePage(kQiDongGbk, kCodePageGbk), u"启动");
    EXPECT_EQ(DecodeCodePage(kQiDongUtf8, kCodePageUtf8), u"启动");
    // The test expects kCodePageAnsi to encode as UTF-8.
    EXPECT_EQ(EncodeCodePage(u"启动", kCodePageAnsi), kQiDongUtf8);
}

TEST(Ascii, CaseHelpers) {
    // Case is folded for ASCII only, and texts of different length never match.
    EXPECT_TRUE(EqualsIgnoreAsciiCase("Hello", "hELLO"));
    EXPECT_FALSE(EqualsIgnoreAsciiCase("Hello", "Hell"));
    // Only ASCII letters are lowered; the multi-byte UTF-8 bytes pass through unchanged.
    EXPECT_EQ(AsciiLowerCopy("AbC" + kQiDongUtf8), "abc" + kQiDongUtf8);
}

}  // namespace
}  // namespace orvane::text
