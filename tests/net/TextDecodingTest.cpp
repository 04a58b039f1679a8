/*
 * Table tests for UnescapeText, which turns escape forms in text into UTF-8, and for the two byte
 * decoders, DecodeWithAdodbStream and Utf8BytesToGbk.
 */
#include "net/TextDecoding.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The cases show "{$}" turning into CRLF, a leading CR dropped, broken percent forms left as they
// are, octal and hex escapes read, and a surrogate pair joined into one four-byte character.
TEST(UnescapeText, Table) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain text\r\nnext line", "plain text\r\nnext line"},
        {"Jo\\u00e9", "Jo\xC3\xA9"},
        {"%u4E2D%41",
         "\xE4\xB8\xAD"
         "A"},
        {"it's \xE2\x80\x99quoted\xE2\x80\x99", "it's 'quoted'"},
        {"a{$}b", "a\r\nb"},
        {"\rstart", "start"},
        {"", ""},
        {"tab\\tand\\\\slash \\x41\\101", "tab\tand\\slash AA"},
        {"%zz%4", "%zz%4"},
        {"\\ud83d\\ude00", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnescapeText(c.in), c.out) << c.in;
}

TEST(UnescapeText, TextThatIsNoLiteralFallsBackToUtf16Reading) {
    // A final backslash cannot end a literal: the prepared bytes are read as UTF-16.
    EXPECT_EQ(UnescapeText("AB\\"), DecodeWithAdodbStream(ToBytes("AB\\")));
}

TEST(Decoders, Utf16AndUtf8) {
    // Without a byte-order mark the bytes are read as UTF-16 little-endian; the FF FE mark is
    // skipped.
    EXPECT_EQ(DecodeWithAdodbStream({'A', 0, 'B', 0}), "AB");
    EXPECT_EQ(DecodeWithAdodbStream({0xFF, 0xFE, 0x2D, 0x4E}), "\xE4\xB8\xAD");
    EXPECT_EQ(Utf8BytesToGbk({}), "");
    EXPECT_EQ(Utf8BytesToGbk(ToBytes("\xE4\xB8\xAD"
                                     "x")),
              "\xE4\xB8\xAD"
              "x");
    // Reading stops at the first zero byte, and an invalid byte is replaced by the bytes shown.
    EXPECT_EQ(Utf8BytesToGbk(ByteArray{'a', 0, 'b'}), "a");
    EXPECT_EQ(Utf8BytesToGbk(ByteArray{'a', 0xFF}), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace orvane
