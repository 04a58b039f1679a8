/*
 * Checks the launch text helpers: conversion between UTF-8, GBK and two-byte wide buffers, marker
 * searches, multi-pair replacement, trimming and full-width folding, array lookup and cutting,
 * file extensions, a few file checks and random values. Positions in these helpers count from 1,
 * and a failed search gives -1 or an empty string, as the Find table shows. Table-driven tests
 * stream the failing input, so a broken case names itself.
 */
#include "launch/TextUtils.h"

#include <gtest/gtest.h>

#include "platform/fs/Files.h"

namespace orvane {
namespace {

const std::string kQiDongUtf8 = "\xE5\x90\xAF\xE5\x8A\xA8";  // 启动
// The same text in GBK, as the round trips check: 4 bytes where UTF-8 takes 6.
const std::string kQiDongGbk = "\xC6\xF4\xB6\xAF";

TEST(LaunchText, Conversions) {
    EXPECT_EQ(Utf8ToGbk(kQiDongUtf8), kQiDongGbk);
    EXPECT_EQ(GbkToUtf8(kQiDongGbk), kQiDongUtf8);
    EXPECT_EQ(Utf8ToGbk(""), "");
    // One ASCII character and two others give three two-byte units, low byte first ('A', 0), plus
    // a two-byte zero terminator: 8 bytes in all.
    ByteArray wide = MultiByteToWide("A" + kQiDongUtf8);
    EXPECT_EQ(wide, (ByteArray{'A', 0, 0x2F, 0x54, 0xA8, 0x52, 0, 0}));
    EXPECT_EQ(WideToMultiByte(wide), "A" + kQiDongUtf8);
    // An explicit code page picks the multi-byte encoding; without one the output matches the
    // UTF-8 input.
    EXPECT_EQ(WideToMultiByte(wide, 936), "A" + kQiDongGbk);
    EXPECT_EQ(WideToMultiByte(MultiByteToWide(kQiDongGbk, 936), 65001), kQiDongUtf8);
    EXPECT_EQ(MultiByteToWide(""), (ByteArray{0, 0}));
    // Empty input gives a null pointer rather than a pointer to an empty buffer.
    EXPECT_EQ(BytesDataPointer({}), nullptr);
    EXPECT_EQ(TextBufferPointer(""), nullptr);
}

// The marker token #引号 stands for a double quote, so "=#引号" finds =" and the right marker finds
// the closing quote. A missing left or right marker gives "". A start of 4 skips the first <p> at
// 1 and finds the one at 10.
TEST(LaunchText, TextBetween) {
    struct Case {
        std::string text, left, right;
        std::optional<int> start;
        bool ignoreCase;
        std::string expected;
    } cases[] = {
        {"a=\"x\";", "=#引号", "#引号", {}, false, "x"},
        {"a=\"x\";", "?", "#引号", {}, false, ""},
        {"<p>v1</p><p>v2</p>", "<p>", "</p>", {}, false, "v1"},
        {"<p>v1</p><p>v2</p>", "<p>", "</p>", 4, false, "v2"},
        {"<P>v1</P>", "<p>", "</p>", {}, true, "v1"},
        {"<P>v1</P>", "<p>", "</p>", {}, false, ""},
        {"<p>open", "<p>", "</p>", {}, false, ""},
        {"版本<p>" + kQiDongUtf8 + "</p>", "<p>", "</p>", {}, false, kQiDongUtf8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.expected) << c.text;
    }
}

// TextLeftOf cuts at the first match at or after the start: start 3 in a:b:c skips the colon at 2
// and cuts at 4, giving a:b, while 0 and negative starts act as 1. TextRightOf takes the last
// match, or with a start the last one before it.
TEST(LaunchText, LeftAndRightOf) {
    EXPECT_EQ(TextLeftOf("host:25565", ":"), "host");
    EXPECT_EQ(TextRightOf("host:25565", ":"), "25565");
    EXPECT_EQ(TextRightOf("a:b:c", ":"), "c");
    EXPECT_EQ(TextLeftOf("a:b:c", ":"), "a");
    EXPECT_EQ(TextLeftOf("a:b:c", ":", 3), "a:b");
    EXPECT_EQ(TextLeftOf("a:b:c", ":", 0), "a");
    EXPECT_EQ(TextLeftOf("a:b:c", ":", -5), "a");
    EXPECT_EQ(TextLeftOf("abc", ":"), "");
    EXPECT_EQ(TextRightOf("abc", ":"), "");
    EXPECT_EQ(TextRightOf("a:b:c", ":", 4), "b:c");  // the occurrence must lie before position 4
    EXPECT_EQ(TextRightOf("a:b:c", ":", 0), "");
    EXPECT_EQ(TextRightOf("A-b-C", "B-", {}, true), "C");
}

TEST(LaunchText, EmptyMarkerMatchesUpToTheEnd) {
    // No byte follows the text in its buffer: a look past the end shows under the address sanitizer.
    const std::vector<char> bytes{'a', 'b', 'c'};
    const std::string_view text(bytes.data(), bytes.size());
    // An empty marker with start 4, one past the last byte, matches at the end, so the whole text
    // lies to its left.
    EXPECT_EQ(TextLeftOf(text, "", 4), "abc");
    EXPECT_EQ(TextBetween(text, "bc", ""), "");
    EXPECT_EQ(TextLeftOf(std::string_view(), ""), "");
}

TEST(LaunchText, CharacterAwareSearchSkipsContinuationBytes) {
    // The marker "\xAF" is the second byte of a character: a character-aware search never
    // matches inside it, a plain byte search does.
    std::string text = kQiDongUtf8 + "x";
    EXPECT_EQ(TextLeftOf(text, "\xAF"), "");
    // FindTextCaseFlag compares bytes, so it finds the marker as the third byte of the first
    // character.
    EXPECT_EQ(FindTextCaseFlag(text, "\xAF"), 3);
}

// LL in Hello fails case-sensitively and matches at 3 ignoring case. An empty sought text matches
// at the start position (2) but never in an empty text. Starts 0 and -3 act as 1, and a start past
// the end gives -1.
TEST(LaunchText, Find) {
    struct Case {
        std::string text, sought;
        std::optional<int> start;
        bool ignoreCase;
        int expected;
    } cases[] = {
        {"Hello", "LL", {}, false, -1}, {"Hello", "LL", {}, true, 3}, {"", "a", {}, false, -1},
        {"", "", {}, false, -1},        {"abc", "", 2, false, 2},     {"abcabc", "b", 3, false, 5},
        {"abc", "c", 0, false, 3},      {"abc", "a", 9, false, -1},   {"abc", "a", -3, false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindTextCaseFlag(c.text, c.sought, c.start, c.ignoreCase), c.expected)
            << c.text << "/" << c.sought;
    }
    EXPECT_EQ(FindText("abcabc", "c", 4), 6);
}

// In these cases the second argument caps the replacements (2 of 4), the third is the start
// position (from 3), and a fourth of true makes matching case-sensitive; by default ${x} also
// replaces ${X}.
TEST(LaunchText, ReplaceFivePairs) {
    EXPECT_EQ(ReplaceFivePairs("-Dname=${X}", {}, {}, {}, "${x}", "v"), "-Dname=v");
    EXPECT_EQ(ReplaceFivePairs("-Dname=${X}", {}, {}, true, "${x}", "v"), "-Dname=${X}");
    EXPECT_EQ(ReplaceFivePairs("aaaa", 2, {}, {}, "a", "b"), "bbaa");
    EXPECT_EQ(ReplaceFivePairs("aaaa", {}, 3, {}, "a", "b"), "aabb");
    EXPECT_EQ(ReplaceFivePairs("a-b", {}, {}, {}, "a", "b", "b", "c"), "c-c");  // pairs work in order
    EXPECT_EQ(ReplaceFivePairs("abc", {}, {}, {}, "", "x"), "abc");
    EXPECT_EQ(ReplaceFivePairs("aa", {}, {}, {}, "a", "aa"), "aaaa");  // no re-scan of replacements
}

TEST(LaunchText, BlanksAndFullWidthForms) {
    const std::string ideographicSpace = "\xE3\x80\x80";
    // ASCII and ideographic spaces are both trimmed at either end; the inner space stays.
    EXPECT_EQ(TrimBlanks(ideographicSpace + " a b " + ideographicSpace + " "), "a b");
    EXPECT_EQ(TrimBlanks(ideographicSpace + " "), "");
    // "２０４８ｍ" and an ideographic space; other characters stay as they are.
    EXPECT_EQ(FullWidthToAscii(ideographicSpace + "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBD\x8D" + kQiDongUtf8),
              " 20m" + kQiDongUtf8);
    // A cut-off full-width form keeps the character that follows it ("é").
    EXPECT_EQ(FullWidthToAscii("\xEF\xBC\xC3\xA9"), "\xEF\xBC\xC3\xA9");
}

// IndexOfText counts from 1 and compares case-sensitively. Dropping at least as many characters as
// the text holds leaves "".
TEST(LaunchText, ArraysAndCutting) {
    EXPECT_EQ(IndexOfText({}, "a"), -1);
    EXPECT_EQ(IndexOfText({"x", "abc"}, "abc"), 2);
    EXPECT_EQ(IndexOfText({"Abc"}, "abc"), -1);
    EXPECT_EQ(DropLeftChars("[ab]", 1), "ab]");
    EXPECT_EQ(DropRightChars("ab]", 1), "ab");
    EXPECT_EQ(DropLeftChars("ab", 2), "");
    EXPECT_EQ(DropRightChars("ab", 5), "");
    EXPECT_EQ(DropLeftChars("ab", 0), "ab");
}

// The extension is the last dot-suffix of the last path part, with either separator; a dot in a
// folder name, or a suffix holding a space, gives none.
TEST(LaunchText, FileExtension) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\a\\b.json", ".json"},
        {"C:\\a\\b", ""},
        {"/home/u/.minecraft/versions/1.20.1/1.20.1.json", ".json"},
        {"/home/u/v1.2/readme", ""},
        {"a.b c", ""},
        {"archive.tar.gz", ".gz"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExtension(c.path), c.expected) << c.path;
}

TEST(LaunchText, Files) {
    files::ScopedTempFolder temp;
    std::string a = files::JoinPath(temp.path(), "a"), b = files::JoinPath(temp.path(), "b");
    EXPECT_TRUE(FileExists(temp.path()));
    EXPECT_TRUE(IsDirectory(temp.path()));
    EXPECT_FALSE(FileExists(a));
    ASSERT_TRUE(files::WriteFileAtomic(a, "x"));
    EXPECT_FALSE(IsDirectory(a));
    EXPECT_TRUE(CopyFileWrapper(a, b));
    // With true as the third argument, an existing target makes the copy fail.
    EXPECT_FALSE(CopyFileWrapper(a, b, true));
    EXPECT_EQ(IsWindows64Bit(), sizeof(void*) == 8);
}

TEST(LaunchText, Random) {
    for (int i = 0; i < 200; ++i) {
        int r = RandomInRange(5, 9);
        EXPECT_GE(r, 5);
        EXPECT_LE(r, 9);
        EXPECT_GE(RandomInRange(), 0);
        // Reversed bounds are accepted, and the result still lies between them.
        int swapped = RandomInRange(9, 5);
        EXPECT_TRUE(swapped >= 5 && swapped <= 9);
    }
    std::string text = RandomText(32);
    ASSERT_EQ(text.size(), 32u);
    for (char c : text) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_EQ(RandomText(0), "");
    EXPECT_NE(RandomText(32), RandomText(32));
}

}  // namespace
}  // namespace orvane
