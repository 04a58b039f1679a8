/*
 * Exercises RegexMatcher, which compiles a pattern with Create, runs it over a text straight away
 * and then serves 1-based matches and groups, their byte positions, replacements and copies. As
 * these tests use Create's trailing flags: a third argument of true makes "abc" miss "ABC", a
 * fourth of false stops "^" from matching after a newline, a fifth of false keeps only the first
 * match, and a sixth of true turns "#引号" in the pattern into a double quote.
 */
#include "data/RegexMatcher.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(RegexMatcher, CharsetOfAPage) {
    RegexMatcher matcher;
    CoInitializeWrapper2(matcher);
    ASSERT_TRUE(matcher.Create("<meta.+?charset=[^\\w]?([-\\w]+)",
                               "<html><head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                               "charset=\"utf-8\">\n</head>"));
    EXPECT_EQ(matcher.GetSubMatch(1, 1), "utf-8");
    EXPECT_EQ(matcher.GetSubMatchCount(), 1);
}

TEST(RegexMatcher, OptionsAndCounts) {
    RegexMatcher matcher;
    EXPECT_EQ(matcher.GetMatchCount(), 0);
    EXPECT_EQ(matcher.GetPattern(), "");
    // An unused matcher answers with zero counts and empty strings.
    EXPECT_EQ(matcher.Replace("x"), "");

    EXPECT_TRUE(matcher.Create("abc", "ABC"));
    EXPECT_EQ(matcher.GetMatchCount(), 1);
    EXPECT_TRUE(matcher.Create("abc", "ABC", true));
    EXPECT_EQ(matcher.GetMatchCount(), 0);
    EXPECT_EQ(matcher.GetMatch(1), "");
    EXPECT_EQ(matcher.GetSubMatchCount(), 0);

    EXPECT_TRUE(matcher.Create("x", "x x x", false, true, false));
    EXPECT_EQ(matcher.GetMatchCount(), 1);

    EXPECT_TRUE(matcher.Create("#引号(.*?)#引号", "say \"hi\" now", false, false, true, true));
    EXPECT_EQ(matcher.GetPattern(), "\"(.*?)\"");
    EXPECT_EQ(matcher.GetSubMatch(1, 1), "hi");
    EXPECT_TRUE(matcher.Create("#引号", "a #引号 b"));
    EXPECT_EQ(matcher.GetMatchCount(), 1);

    // A failed compile keeps the pattern text, drops earlier matches and leaves a message in the
    // static LastComponentError.
    EXPECT_FALSE(matcher.Create("(unbalanced", "text"));
    EXPECT_EQ(matcher.GetMatchCount(), 0);
    EXPECT_NE(RegexMatcher::LastComponentError(), "");
    EXPECT_EQ(matcher.GetPattern(), "(unbalanced");
}

TEST(RegexMatcher, PositionsAreByteOffsetsOfTheMatchAndGroup) {
    RegexMatcher matcher;
    // Seeded with -9 to show that each call writes the position.
    int position = -9;
    ASSERT_TRUE(matcher.Create("a", "aa"));
    EXPECT_EQ(matcher.GetMatch(2, &position), "a");
    EXPECT_EQ(position, 1);
    ASSERT_TRUE(matcher.Create("a", "中a"));
    matcher.GetMatch(1, &position);
    EXPECT_EQ(position, 3);  // the character before it takes three UTF-8 bytes
    ASSERT_TRUE(matcher.Create("(a)b(a)", "aba"));
    EXPECT_EQ(matcher.GetSubMatch(1, 2, &position), "a");
    EXPECT_EQ(position, 2);
    ASSERT_TRUE(matcher.Create("(x)?y", "y"));
    // An optional group that took no part gives empty text and position -1; out-of-range match or
    // group indexes give empty text.
    EXPECT_EQ(matcher.GetSubMatch(1, 1, &position), "");
    EXPECT_EQ(position, -1);
    EXPECT_EQ(matcher.GetSubMatch(1, 2), "");
    EXPECT_EQ(matcher.GetSubMatch(2, 1), "");
}

TEST(RegexMatcher, ReplaceAndCopies) {
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.Create("(\\d+)", "a1 b22"));
    EXPECT_EQ(matcher.Replace("<$1>"), "a<1> b<22>");
    // The copy keeps its own results: re-creating the original leaves the copy with its two
    // matches.
    RegexMatcher copy = matcher;
    matcher.Create("zzz", "other");
    EXPECT_EQ(copy.GetMatchCount(), 2);
    EXPECT_EQ(copy.GetMatch(2), "22");
    copy.DestroyInstance();
    EXPECT_EQ(copy.GetMatchCount(), 0);
}

TEST(RegexMatcher, DotAndLineStarts) {
    RegexMatcher matcher;
    // A dot does not cross a newline.
    ASSERT_TRUE(matcher.Create("a.b", "a\nb"));
    EXPECT_EQ(matcher.GetMatchCount(), 0);
    ASSERT_TRUE(matcher.Create("^b", "a\nb"));
    EXPECT_EQ(matcher.GetMatchCount(), 1);
    ASSERT_TRUE(matcher.Create("^b", "a\nb", false, false));
    EXPECT_EQ(matcher.GetMatchCount(), 0);
}

}  // namespace
}  // namespace orvane
