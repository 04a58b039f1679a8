/*
 * Tests the number parsers and formatters: ParseInt64 and ParseDouble accept only the whole text,
 * ParseLeadingInt reads a prefix and clamps to the int range, and the formatters must not follow
 * the C numeric locale.
 */
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>

namespace orvane::text {
namespace {

TEST(Numbers, ParseWholeText) {
    EXPECT_EQ(ParseInt64("42"), 42);
    EXPECT_EQ(ParseInt64("+7"), 7);
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    // One past INT64_MAX overflows and is rejected, while INT64_MIN itself parses.
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
    for (const char* bad : {"", "+", "++1", "+-1", " 1", "1 ", "1x", "0x10"}) {
        EXPECT_EQ(ParseInt64(bad), std::nullopt) << bad;
        EXPECT_EQ(ParseDouble(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(ParseDouble("0.5"), 0.5);
    EXPECT_EQ(ParseDouble("+0.5"), 0.5);
    EXPECT_EQ(ParseDouble("-1e3"), -1000.0);
    // A comma is not accepted as the decimal point.
    EXPECT_EQ(ParseDouble("1,5"), std::nullopt);
}

TEST(Numbers, LeadingInt) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"12abc", 12},
                 {"  -3", -3},
                 {"x", 0},
                 {"", 0},
                 {"99999999999", INT32_MAX},
                 {"-99999999999", INT32_MIN}};
    // Leading spaces are skipped, no digits give 0, and out-of-range values saturate instead of
    // wrapping.
    for (const auto& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.text;
}

TEST(Numbers, FormatIgnoresTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may not exist; the results must hold anyway
    EXPECT_EQ(FormatDouble(0.5), "0.5");
    EXPECT_EQ(FormatFixed(1.25, 1), "1.2");
    EXPECT_EQ(ParseDouble("2.5"), 2.5);
    // The saved locale is restored so the checks after it, and other tests, see the original
    // setting.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(FormatInt(-12), "-12");
    EXPECT_EQ(FormatDouble(1e20), "1e+20");
}

}  // namespace
}  // namespace orvane::text
