#include "accounts/SkinBytes.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

ByteArray Bytes(std::string_view text) {
    return ToBytes(text);
}

TEST(Base64Decode, TableOfTexts) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        bool trim;
        std::string bytes;
    } cases[] = {
        {"TWFu", false, "Man"},
        {"TWE=", false, "Ma"},
        {"TQ==", false, "M"},
        {"TWE", false, "Ma\0"s},  // 4k+3 characters without "=": one zero byte
        {"TQ", false, "M\0\0"s},  // 4k+2: two
        {"TWE", true, "Ma"},
        {"", false, ""},
        {"TW\r\nFu", false, "Man"},  // CR LF pairs are removed
        {" T W\xE3\x80\x80"
         "Fu ",
         false, "Man"},                            // and spaces, ordinary and full-width
        {"TW\r \nFu", false, "Man"},               // spaces go first, so CR LF meet
        {"TWFu\nTWFu", false, "Man)an\xB8\0\0"s},  // a bare LF stops its group; the rest is out of step
        {"TW=uTWFu", false, "Mo@Man"},             // an early stop keeps its bytes; only the last group trims
        {"TWFuTWE=", false, "ManMa"},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64Decode(c.text, c.trim), Bytes(c.bytes)) << c.text;
}

TEST(TrimTrailingZeroBytes, DropsOnlyTheZerosAtTheEnd) {
    using namespace std::string_literals;
    EXPECT_EQ(TrimTrailingZeroBytes(Bytes("A\0\0"s)), Bytes("A"));
    EXPECT_EQ(TrimTrailingZeroBytes(Bytes("\0\0"s)), Bytes(""));
    EXPECT_EQ(TrimTrailingZeroBytes(Bytes("\0A"s)), Bytes("\0A"s));
    EXPECT_EQ(TrimTrailingZeroBytes({}), Bytes(""));
}

TEST(TextByteLength, CountsBytesBeforeTheFirstZero) {
    using namespace std::string_literals;
    EXPECT_EQ(TextByteLength("abc"), 3);
    EXPECT_EQ(TextByteLength("ab\0c"s), 2);
    EXPECT_EQ(TextByteLength(""), 0);
    EXPECT_EQ(TextByteLength("\xE5\x90\xAF"), 3);
}

}  // namespace
}  // namespace orvane
