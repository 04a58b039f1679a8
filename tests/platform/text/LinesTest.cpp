/*
 * Checks that SplitLines cuts text at LF or CRLF, drops the CR of a CRLF, and yields no empty last
 * line after a trailing newline.
 */
#include "platform/text/Lines.h"

#include <gtest/gtest.h>

namespace orvane::text {
namespace {

TEST(Lines, SplitAtLfAndCrLf) {
    using Lines = std::vector<std::string_view>;
    struct Case {
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"\n\nx\n", {"", "", "x"}},
        {"a\rb\n", {"a\rb"}},  // a lone CR inside a line stays
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace orvane::text
