/*
 * Checks RegExp built through Make: matches with byte positions under the ignore-case, global and
 * multi-line options, group positions, replacement patterns with $ escapes, and failures that end
 * with an error message instead of hanging, including a step budget kept across a whole global
 * search or replace.
 */
#include "platform/regex/RegExp.h"

#include <gtest/gtest.h>

namespace orvane::regex {
namespace {

// Global is on by default here, so a case must turn it off to get a single match.
struct Options {
    bool ignoreCase = false;
    bool global = true;
    bool multiLine = false;
};

RegExp Make(const std::string& pattern, Options options = {}) {
    RegExp expression;
    expression.SetPattern(pattern);
    expression.SetIgnoreCase(options.ignoreCase);
    expression.SetGlobal(options.global);
    expression.SetMultiLine(options.multiLine);
    return expression;
}

TEST(RegExp, MatchesWithPositions) {
    struct Case {
        const char* pattern;
        Options options;
        const char* subject;
        std::vector<std::pair<std::string, std::size_t>> matches;
    } cases[] = {
        {"a", {}, "aa", {{"a", 0}, {"a", 1}}},
        {"a", {.global = false}, "aaa", {{"a", 0}}},
        {"a", {}, "中a", {{"a", 3}}},
        {"abc", {}, "ABC", {}},
        {"abc", {.ignoreCase = true}, "xABC", {{"ABC", 1}}},
        {"a.c", {}, "a\nc abc", {{"abc", 4}}},
        {"^b", {}, "a\nb", {}},
        {"^b", {.multiLine = true}, "a\nb", {{"b", 2}}},
        {"a$", {}, "a\n", {}},
        {"x*", {}, "ab", {{"", 0}, {"", 1}, {"", 2}}},
        {"\\w+", {}, "é ok", {{"ok", 3}}},
        {"<meta.+?charset=[^\\w]?([-\\w]+)",
         {.ignoreCase = true},
         "<META http-equiv=x charset=\"utf-8\">",
         {{"<META http-equiv=x charset=\"utf-8", 0}}},
    };
    for (const auto& c : cases) {
        RegExp expression = Make(c.pattern, c.options);
        auto matches = expression.Execute(c.subject);
        ASSERT_TRUE(matches) << c.pattern << ": " << LastError();
        std::vector<std::pair<std::string, std::size_t>> got;
        for (const auto& m : *matches) got.emplace_back(m.value, m.firstIndex);
        EXPECT_EQ(got, c.matches) << c.pattern << " on " << c.subject;
    }
}

TEST(RegExp, GroupsKnowTheirOwnPositions) {
    RegExp expression = Make("(a)b(a)|(z)");
    auto matches = expression.Execute("xaba");
    ASSERT_TRUE(matches && matches->size() == 1);
    const Match& m = (*matches)[0];
    ASSERT_EQ(m.subMatches.size(), 3u);
    // Group indexes are positions in the whole subject, not in the match.
    EXPECT_EQ(m.subMatches[0].index, 1u);
    EXPECT_EQ(m.subMatches[1].index, 3u);
    EXPECT_EQ(m.subMatches[1].value, "a");
    // The unmatched third group has no value at all rather than an empty string.
    EXPECT_FALSE(m.subMatches[2].value);
}

TEST(RegExp, ReplaceAndTest) {
    struct Case {
        const char* pattern;
        bool global;
        const char* subject;
        const char* replacement;
        const char* result;
    } cases[] = {
        {"(\\w+)@(\\w+)", true, "a@b c@d", "$2 at $1", "b at a d at c"},
        {"o", false, "foo", "0", "f0o"},
        {"o", true, "foo", "[$&]", "f[o][o]"},
        {"b", true, "abc", "$`|$'", "aa|cc"},
        {"b", true, "abc", "$$1 $9", "a$1 $9c"},
        {"(b)", true, "abc", "$10", "ab0c"},
    };
    for (const auto& c : cases) {
        RegExp expression = Make(c.pattern, {.global = c.global});
        EXPECT_EQ(expression.Replace(c.subject, c.replacement), c.result)
            << c.pattern << " -> " << c.replacement;
    }
    RegExp expression = Make("b+");
    EXPECT_EQ(expression.Test("abbc"), true);
    EXPECT_EQ(expression.Test("ac"), false);
}

TEST(RegExp, FailuresAreReportedNotHung) {
    RegExp broken = Make("(ab");
    EXPECT_FALSE(broken.Execute("ab"));
    // A pattern that does not compile makes Execute fail and leaves a syntax error in LastError.
    EXPECT_NE(LastError().find("Syntax error"), std::string::npos);
    EXPECT_FALSE(broken.Test("ab"));

    RegExp runaway = Make("^(a+)+$");
    // Nested repetition backtracks exponentially on 40 "a"s and a "!", so the search stops at the
    // limit.
    EXPECT_FALSE(runaway.Execute(std::string(40, 'a') + "!"));
    EXPECT_NE(LastError().find("limit"), std::string::npos) << LastError();

    // The budget holds for the whole search, not for each of its matching calls; a pattern of
    // many groups runs into the memory limit instead of taking gigabytes.
    std::string manyGroups = "^(?:";
    for (int i = 0; i < 2500; ++i) manyGroups += "(x?)";
    // The final "(?!)" can never match, so the search keeps failing until it runs out of budget.
    manyGroups += ".)*(?!)";
    const struct {
        std::string pattern;
        std::string subject;
        bool global;
        bool replace;
    } cases[] = {
        {"a*a*a*b|a", std::string(800, 'a'), true, false},
        {"a*a*a*b|a", std::string(800, 'a'), true, true},
        {manyGroups, std::string(100000, 'y'), false, false},
    };
    for (const auto& c : cases) {
        RegExp expression = Make(c.pattern, {.global = c.global});
        if (c.replace)
            EXPECT_FALSE(expression.Replace(c.subject, "b"));
        else
            EXPECT_FALSE(expression.Execute(c.subject));
        EXPECT_NE(LastError().find("limit"), std::string::npos) << LastError();
    }
    // An ordinary global search over a long subject stays well within it.
    auto many = Make("a").Execute(std::string(100000, 'a'));
    ASSERT_TRUE(many) << LastError();
    // One hundred thousand matches of a single "a" stay within the budget.
    EXPECT_EQ(many->size(), 100000u);
}

}  // namespace
}  // namespace orvane::regex
