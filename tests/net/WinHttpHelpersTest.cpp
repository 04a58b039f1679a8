/*
 * Checks the header and text helpers. NormaliseHeaders capitalises the first letter of each
 * hyphen-separated part of a header name, drops lines without a colon and drops a trailing line
 * break. HeaderLineValue looks up a value by its whole header name. MergeCookies2 puts fresh
 * cookies ahead of old ones and deletes those set to "deleted". The remaining checks convert
 * between GBK text and UTF-16 bytes.
 */
#include "net/WinHttpHelpers.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(WinHttpHelpers, NormaliseAndLookUpHeaders) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"x-requested-with: a\r\ngarbage", "X-Requested-With: a"},
        {"USER-AGENT: b\r\ncontent-type: c\r\n", "USER-AGENT: b\r\nContent-Type: c"},
        {"a-: 1\r\n-b:2", "A-: 1\r\n-B:2"},
        {"", ""},
    };
    // The input goes into the failure message so a failing case can be found.
    for (const auto& c : cases) EXPECT_EQ(NormaliseHeaders(c.in), c.out) << c.in;
    // A non-ASCII first letter is left unchanged.
    EXPECT_EQ(CapitaliseFirst("élan"), "élan");
    EXPECT_EQ(HeaderLineValue("A: 1\r\nConnection: keep-alive\r\n", "Connection"), "keep-alive");
    // The name must match whole, so "X-Connection" does not answer for "Connection".
    EXPECT_EQ(HeaderLineValue("X-Connection: 1", "Connection"), "");
}

TEST(WinHttpHelpers, MergeCookiesBySemicolonAndSpace) {
    struct Case {
        const char* cookies;
        const char* fresh;
        const char* merged;
    } cases[] = {
        {"a=1", "b=2", "b=2; a=1"},
        {" a=1; b=2 ", "b=3;", "b=3; a=1"},
        {"a=1;b=2", "c=3", "c=3; a=1;b=2"},
        {"a=1", "a=deleted", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string cookies = c.cookies, fresh = c.fresh;
        EXPECT_EQ(MergeCookies2(cookies, fresh), c.merged) << c.cookies << " + " << c.fresh;
        // MergeCookies2 also rewrites its first argument in place, so the stored string must equal
        // the returned one.
        EXPECT_EQ(cookies, c.merged);
    }
    EXPECT_EQ(SplitUnique2("aba\r\n\r\n", "", false), "ab\r\n");
}

TEST(WinHttpHelpers, WideForms) {
    EXPECT_EQ(GbkTextToWide(""), ByteArray{});
    // Each character becomes two little-endian bytes, followed by a two-byte zero terminator.
    EXPECT_EQ(GbkTextToWide("A中"), (ByteArray{'A', 0, 0x2D, 0x4E, 0, 0}));
    // Passing true leaves out the terminator.
    EXPECT_EQ(GbkTextToWide("A", true), (ByteArray{'A', 0}));
    // Conversion stops at the first zero unit, so the 'B' after it is ignored.
    EXPECT_EQ(WideToGbk({'A', 0, 0x2D, 0x4E, 0, 0, 'B', 0}), "A中");
    TextArray characters;
    // "\r\n" counts as one character, while a lone "\r" is its own character.
    EXPECT_EQ(SplitGbkCharacters("a中\r\nb\r", characters), 5);
    EXPECT_EQ(characters, (TextArray{"a", "中", "\r\n", "b", "\r"}));
}

}  // namespace
}  // namespace orvane
