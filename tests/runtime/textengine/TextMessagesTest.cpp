// Messages and their results on a text buffer.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "runtime/textengine/TextCodec.h"

namespace orvane::textengine::testing {
namespace {

// The multi-line property bit, for Field objects whose tests need line breaks kept.
constexpr std::uint32_t kMulti = TXTBIT_MULTILINE;

// The limit counts the characters typed or pasted. Each refused insertion raises EN_MAXTEXT, even
// with the event mask cleared. SetText ignores the limit entirely.
TEST(TextMessages, LimitZeroMeansSixtyFourThousandAndSetTextIsNotLimited) {
    Field f;
    EXPECT_EQ(f.Send(EM_GETLIMITTEXT), TextServices::kInitialLimit);
    f.Send(EM_LIMITTEXT, 0);
    EXPECT_EQ(f.Send(EM_GETLIMITTEXT), 64000);
    f.Send(EM_LIMITTEXT, 5);
    f.Send(EM_SETEVENTMASK, 0, 0);  // EN_MAXTEXT is not under the event mask
    f.Type(u"abcde");
    EXPECT_EQ(f.host.Count(EN_MAXTEXT), 0);
    // The buffer is already full, so both characters are refused one at a time, and the count goes
    // from 0 to 2.
    f.Type(u"fg");
    EXPECT_EQ(f.Text(), u"abcde");
    EXPECT_EQ(f.host.Count(EN_MAXTEXT), 2);
    // Paste past the limit keeps what fits (the rich-edit convention).
    f.Select(0, -1);
    f.host.clipboard = u"123456789";
    // The paste replaces the whole buffer. Nine characters exceed the limit of five, so "12345" is
    // kept and one more EN_MAXTEXT is raised.
    f.Send(WM_PASTE);
    EXPECT_EQ(f.Text(), u"12345");
    EXPECT_EQ(f.host.Count(EN_MAXTEXT), 3);
    f.Select(0, 2);
    f.host.clipboard = u"xy";
    // Replacing two of five characters with two keeps the length at five. The paste fits whole and
    // raises nothing, as the unchanged count of 3 later shows.
    f.Send(WM_PASTE);
    EXPECT_EQ(f.Text(), u"xy345");
    f.SetText(u"a text longer than five");
    EXPECT_EQ(f.Text(), u"a text longer than five");
    EXPECT_EQ(f.host.Count(EN_MAXTEXT), 3);
}

TEST(TextMessages, GetTextCountsAsGetTextLengthEx) {
    Field f(kMulti);
    // Covers an empty text, CRLF, lone LF and lone CR, and non-ASCII text that includes a
    // surrogate pair.
    const std::u16string texts[] = {u"", u"one line", u"two\r\nlines", u"lf\nonly\rcr",
                                    u"中文 😀 text\r\n\r\n"};
    for (const std::u16string& text : texts) {
        f.SetText(text);
        GetTextLengthEx how{GTL_PRECISE, 0};
        std::intptr_t n = f.Send(EM_GETTEXTLENGTHEX, reinterpret_cast<std::uintptr_t>(&how));
        // Filling with '#' instead of zeros lets the check below prove that WM_GETTEXT wrote the
        // terminator at index n.
        std::u16string buffer(std::size_t(n) + 1, u'#');
        std::intptr_t got = f.Send(WM_GETTEXT, buffer.size(), reinterpret_cast<std::intptr_t>(buffer.data()));
        EXPECT_EQ(got, n);
        EXPECT_EQ(buffer[std::size_t(n)], u'\0');
        EXPECT_EQ(f.Send(WM_GETTEXTLENGTH), n);
        GetTextLengthEx bytes{GTL_NUMBYTES, 0};
        // The byte count must match the UTF-8 size of exactly the n characters read back. The
        // emoji is two UTF-16 units but four UTF-8 bytes.
        EXPECT_EQ(f.Send(EM_GETTEXTLENGTHEX, reinterpret_cast<std::uintptr_t>(&bytes)),
                  std::intptr_t(ToUtf8(buffer.substr(0, std::size_t(n))).size()));
    }
    f.SetText(u"lf\nonly\rcr");
    // A lone LF and a lone CR each come back as CRLF.
    EXPECT_EQ(f.Text(), u"lf\r\nonly\r\ncr");
}

TEST(TextMessages, SingleLineKeepsTheTextBeforeTheFirstBreak) {
    Field f;
    // A single-line field cuts the text at the first break.
    f.SetText(u"first\r\nsecond");
    EXPECT_EQ(f.Text(), u"first");
    f.host.clipboard = u"x\ny";
    // The caret is at 0 after SetText, and only the "x" before the clipboard's line break is
    // inserted.
    f.Send(WM_PASTE);
    EXPECT_EQ(f.Text(), u"xfirst");
    f.Send(WM_CHAR, u'\r', 1);
    EXPECT_EQ(f.Text(), u"xfirst");
}

TEST(TextMessages, ExSetSelCases) {
    struct Case {
        std::int32_t cpMin, cpMax, wantMin, wantMax;
    };
    // -1 as cpMax selects everything. A negative cpMin puts the caret at the end. A reversed pair
    // is swapped. Ends past the length of 5 are clamped to 5.
    const Case cases[] = {{0, -1, 0, 5}, {-2, -1, 5, 5}, {-1, 0, 5, 5}, {1, 3, 1, 3},
                          {3, 1, 1, 3},  {2, 99, 2, 5},  {99, 99, 5, 5}};
    Field f;
    f.SetText(u"hello");
    for (const Case& c : cases) {
        f.Select(c.cpMin, c.cpMax);
        CharRange r = f.Selection();
        EXPECT_EQ(r.cpMin, c.wantMin) << c.cpMin << "," << c.cpMax;
        EXPECT_EQ(r.cpMax, c.wantMax) << c.cpMin << "," << c.cpMax;
    }
    // A selection never splits a surrogate pair.
    f.SetText(u"a😀b");
    // In "a😀b" the pair sits at indices 1 and 2, so index 2 lies inside it and is moved back to 1.
    f.Select(2, 2);
    EXPECT_EQ(f.Selection().cpMin, 1);
    f.Select(1, 3);
    std::uint32_t start = 0, end = 0;
    std::intptr_t packed =
        f.Send(EM_GETSEL, reinterpret_cast<std::uintptr_t>(&start), reinterpret_cast<std::intptr_t>(&end));
    // EM_GETSEL packs the start into the low 16 bits and the end into the high ones: 1 | (3 << 16)
    // = 196609.
    EXPECT_EQ(packed, std::intptr_t(1 | (3 << 16)));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    char16_t buffer[8] = {};
    // The selection covers both halves of the pair, so two UTF-16 units are copied.
    EXPECT_EQ(f.Send(EM_GETSELTEXT, 0, reinterpret_cast<std::intptr_t>(buffer)), 2);
    EXPECT_EQ(std::u16string(buffer), u"😀");
}

TEST(TextMessages, SelectionIsReadableFromTheCaretCallback) {
    Field f;
    f.SetText(u"hello world");
    std::vector<CharRange> seen;
    // The caret callback already sees the new range. The host logs exactly one selection change
    // for a single Select.
    f.host.onCaret = [&] { seen.push_back(f.Selection()); };
    f.Select(2, 7);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().cpMin, 2);
    EXPECT_EQ(seen.back().cpMax, 7);
    ASSERT_EQ(f.host.selChanges.size(), 1u);
    EXPECT_EQ(f.host.selChanges[0].cpMax, 7);
}

TEST(TextMessages, PasswordTextNeverReachesTheClipboard) {
    Field f(TXTBIT_USEPASSWORD);
    f.SetText(u"secret");
    f.Select(0, -1);
    f.Send(WM_COPY);
    f.Send(WM_CUT);
    // These two Key calls pass true as the third argument, the shortcut form used elsewhere in
    // this file for Ctrl+Z and Ctrl+Y.
    f.Key('C', false, true);
    f.Key(VK_INSERT, false, true);
    EXPECT_FALSE(f.host.clipboard.has_value());
    EXPECT_EQ(f.Text(), u"secret");
    // The text itself is the program's to read.
    Field plain;
    plain.SetText(u"open");
    plain.Select(0, -1);
    plain.Key('X', false, true);
    EXPECT_EQ(plain.host.clipboard.value_or(u""), u"open");
    // A cut from a plain field moves the text to the clipboard and empties the field.
    EXPECT_EQ(plain.Text(), u"");
}

TEST(TextMessages, FindTextCases) {
    Field f(kMulti);
    // The line break counts as one character. That puts 游戏 at 2 and 27, Minecraft at 5, minecraft
    // at 15 and mine at 30, in a text of length 34.
    f.SetText(u"启动游戏 Minecraft minecraft\r\n下载游戏 mine");
    struct Case {
        const char* what;
        std::uint32_t flags;
        std::int32_t from, to, want;
    };
    const Case cases[] = {
        {"游戏", FR_DOWN, 0, -1, 2},
        {"游戏", FR_DOWN, 3, -1, 27},
        {"minecraft", FR_DOWN, 0, -1, 5},
        {"minecraft", FR_DOWN | FR_MATCHCASE, 0, -1, 15},
        {"mine", FR_DOWN | FR_WHOLEWORD, 0, -1, 30},
        {"mine", FR_DOWN, 0, -1, 5},
        {"absent", FR_DOWN, 0, -1, -1},
        {"游戏", 0, 34, 0, 27},
        {"游戏", 0, 28, 0, 2},
        {"", FR_DOWN, 0, -1, -1},
    };
    for (const Case& c : cases) {
        FindTextRecord find{{c.from, c.to}, c.what};
        EXPECT_EQ(f.Send(EM_FINDTEXT, c.flags, reinterpret_cast<std::intptr_t>(&find)), c.want) << c.what;
    }
}

TEST(TextMessages, TypingUndoesAsOneUnit) {
    Field f;
    f.Type(u"abc");
    // Moving the caret ends the typing unit, so "X" becomes a separate undo step from "abc".
    f.Key(VK_LEFT);
    f.Type(u"X");
    EXPECT_EQ(f.Text(), u"abXc");
    EXPECT_EQ(f.Send(EM_CANUNDO), 1);
    f.Send(EM_UNDO);
    EXPECT_EQ(f.Text(), u"abc");
    f.Send(EM_UNDO);
    EXPECT_EQ(f.Text(), u"");
    EXPECT_EQ(f.Send(EM_UNDO), 0);
    f.Send(EM_REDO);
    EXPECT_EQ(f.Text(), u"abc");
    f.Key('Y', false, true);
    EXPECT_EQ(f.Text(), u"abXc");
    // Backspaces merge too; a new edit clears the redo history.
    f.Send(WM_CHAR, VK_BACK);
    f.Send(WM_CHAR, VK_BACK);
    EXPECT_EQ(f.Text(), u"ac");
    f.Key('Z', false, true);
    EXPECT_EQ(f.Text(), u"abXc");
    EXPECT_EQ(f.Send(EM_CANREDO), 1);
    f.Type(u"q");
    // New typing after an undo clears the redo history.
    EXPECT_EQ(f.Send(EM_CANREDO), 0);
}

TEST(TextMessages, UndoLimitAndSetTextClearHistory) {
    Field f;
    // The new limit is returned. Five one-character replacements keep only the last three steps,
    // so undoing all of them leaves "ab".
    EXPECT_EQ(f.Send(EM_SETUNDOLIMIT, 3), 3);
    for (char16_t c : std::u16string(u"abcde")) {
        f.Replace(std::u16string(1, c));
    }
    int undone = 0;
    while (f.Send(EM_UNDO)) ++undone;
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(f.Text(), u"ab");
    f.Replace(u"x");
    EXPECT_EQ(f.Send(EM_GETMODIFY), 1);
    // SetText clears both the undo history and the modified flag.
    f.SetText(u"fresh");
    EXPECT_EQ(f.Send(EM_CANUNDO), 0);
    EXPECT_EQ(f.Send(EM_GETMODIFY), 0);
    // With a limit of 0 nothing is recorded, but edits still set the modified flag.
    f.Send(EM_SETUNDOLIMIT, 0);
    f.Type(u"z");
    EXPECT_EQ(f.Send(EM_CANUNDO), 0);
    EXPECT_EQ(f.Send(EM_GETMODIFY), 1);
    f.Send(EM_SETMODIFY, 0);
    EXPECT_EQ(f.Send(EM_GETMODIFY), 0);
    // A change that is not undoable leaves no history that would put text in wrong places.
    f.Send(EM_SETUNDOLIMIT, 100);
    f.Type(u"y");
    // The second argument false makes this replacement non-undoable. The undoable "y" typed just
    // before is dropped from the history as well.
    f.Replace(u"n", false);
    EXPECT_EQ(f.Send(EM_CANUNDO), 0);
}

TEST(TextMessages, SetTextFromChangeHandlerReenters) {
    Field f;
    int changes = 0;
    // The handler calls SetText from inside the EN_CHANGE notification. changes stays at one per
    // typed character, so the nested SetText raises no EN_CHANGE that reaches this handler.
    f.host.onNotify = [&](std::uint32_t code) {
        if (code != EN_CHANGE) return;
        ++changes;
        if (f.Text() != u"fixed") f.SetText(u"fixed");
    };
    f.Type(u"a");
    EXPECT_EQ(f.Text(), u"fixed");
    EXPECT_EQ(changes, 1);
    f.Type(u"b");
    EXPECT_EQ(f.Text(), u"fixed");
    EXPECT_EQ(changes, 2);
}

TEST(TextMessages, NotificationsFollowTheEventMask) {
    Field f;
    f.Send(EM_SETEVENTMASK, 0, 0);
    f.Type(u"abc");
    f.Select(0, 1);
    EXPECT_TRUE(f.host.notifications.empty());
    // EM_SETEVENTMASK returns the previous mask, which is 0 here. With only ENM_CHANGE set, the
    // caret move from typing raises no EN_SELCHANGE.
    EXPECT_EQ(f.Send(EM_SETEVENTMASK, 0, ENM_CHANGE), 0);
    f.Type(u"d");
    EXPECT_EQ(f.host.Count(EN_CHANGE), 1);
    EXPECT_EQ(f.host.Count(EN_SELCHANGE), 0);
}

TEST(TextMessages, CharactersAndDeletion) {
    Field f;
    f.Type(u"one two");
    // Backspace with control held deletes the whole word before the caret, "two".
    f.host.control = true;
    f.Send(WM_CHAR, VK_BACK);
    f.host.control = false;
    EXPECT_EQ(f.Text(), u"one ");
    f.Send(WM_CHAR, 0x01);  // Ctrl+A's character
    f.Send(WM_CHAR, 0x16);  // Ctrl+V's
    // A high surrogate followed by a low one inserts the emoji. The later low surrogate with no
    // high one before it is dropped.
    f.Send(WM_CHAR, 0xD83D);
    f.Send(WM_CHAR, 0xDE00);
    f.Send(WM_CHAR, 0xDE00);  // a low surrogate alone
    EXPECT_EQ(f.Text(), u"one 😀");
    // Backspace removes both halves of the pair together.
    f.Send(WM_CHAR, VK_BACK);
    EXPECT_EQ(f.Text(), u"one ");
    f.Key(VK_HOME);
    f.Key(VK_DELETE);
    EXPECT_EQ(f.Text(), u"ne ");
    // Read-only blocks typing and Delete, but Replace still inserts at the caret, which is 0.
    f.Send(EM_SETREADONLY, 1);
    f.Type(u"zz");
    f.Key(VK_DELETE);
    EXPECT_EQ(f.Text(), u"ne ");
    f.Replace(u"by message ");
    EXPECT_EQ(f.Text(), u"by message ne ");
}

TEST(TextMessages, TextRangesAndLines) {
    // A width of 120 is narrow enough that the first paragraph wraps across several lines.
    Field f(kMulti | TXTBIT_WORDWRAP, {0, 0, 120, 200});
    f.SetText(u"first paragraph is long enough to wrap\r\nsecond\r\nthird");
    TextRangeRecord range{{0, -1}, nullptr};
    std::u16string buffer(64, u'\0');
    range.lpstrText = buffer.data();
    // Each CRLF reads back as a single CR, so the length is 38 + 1 + 6 + 1 + 5 = 51.
    EXPECT_EQ(f.Send(EM_GETTEXTRANGE, 0, reinterpret_cast<std::intptr_t>(&range)), 51);
    EXPECT_EQ(buffer.substr(0, 51), u"first paragraph is long enough to wrap\rsecond\rthird");
    int lines = int(f.Send(EM_GETLINECOUNT));
    EXPECT_GT(lines, 3);
    // 39 is the 38 characters of the first paragraph plus its one-character break.
    std::int32_t second = 39;
    int secondLine = int(f.Send(EM_LINEFROMCHAR, second));
    // "third" is the last line, so "second" is the line before it.
    EXPECT_EQ(secondLine, lines - 2);
    EXPECT_EQ(f.Send(EM_LINEINDEX, secondLine), second);
    EXPECT_EQ(f.Send(EM_LINELENGTH, second), 6);
    // A line index past the last line gives -1.
    EXPECT_EQ(f.Send(EM_LINEINDEX, lines), -1);
    // The first element carries the buffer's capacity, 15, for EM_GETLINE. The copy is not
    // terminated, so it is compared by length.
    char16_t line[16] = {15};
    EXPECT_EQ(f.Send(EM_GETLINE, secondLine, reinterpret_cast<std::intptr_t>(line)), 6);
    EXPECT_EQ(std::u16string(line, 6), u"second");
    // Every wrapped line of the first paragraph joins up to the paragraph's text.
    std::int32_t total = 0;
    for (int i = 0; i < secondLine; ++i)
        total += std::int32_t(f.Send(EM_LINELENGTH, f.Send(EM_LINEINDEX, i)));
    // The wrapped lines add up to the paragraph's 38 characters, without its break.
    EXPECT_EQ(total, 38);
}

TEST(TextMessages, RightClickInsideTheSelectionKeepsIt) {
    Field f;
    f.SetText(u"hello world");
    f.Select(0, 5);
    // The click lands inside the selected "hello", so the selection stays.
    f.Send(WM_RBUTTONDOWN, 0, Field::Point(10, 10));
    EXPECT_EQ(f.Selection().cpMax, 5);
    f.Send(WM_RBUTTONDOWN, 0, Field::Point(190, 10));
    CharRange r = f.Selection();
    // A click past the end of the text collapses the selection to a caret at the end, 11.
    EXPECT_EQ(r.cpMin, r.cpMax);
    EXPECT_EQ(r.cpMin, 11);
}

}  // namespace
}  // namespace orvane::textengine::testing
