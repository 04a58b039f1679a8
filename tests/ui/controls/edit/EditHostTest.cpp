// The Edit as the engine's host, against a stand-in engine: what reaches the engine from keys,
// characters, the wheel and the bars, the context menu's flags, the property bits and the caret's
// blinking on the test's own clock.
#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "platform/winsys/Constants.h"

namespace orvane {
namespace {

namespace te = textengine;
using testing::FakeEngineEdit;
using testing::HostWindow;

// The numeric style filters WM_CHAR in the host. A blocked character never reaches the engine and
// answers 1, while a passed one answers 0 after being forwarded once.
TEST(EditHost, NumericFieldLetsOnlyDigitsSignPointAndEditingKeysThrough) {
    HostWindow host;
    FakeEngineEdit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 120, 25, "", {.style = kEditStyleNumeric}));
    // Backspace (8) and Ctrl+A (1) come as control characters: editing keys, let through.
    const struct {
        char32_t character;
        bool passes;
    } cases[] = {{U'-', true},  {U'.', true},   {U'0', true},  {U'9', true},  {U'/', false},  {U'a', false},
                 {U'+', false}, {U'中', false}, {U' ', false}, {U'\b', true}, {U'\x01', true}};
    for (const auto& c : cases) {
        edit.engine.sent.clear();
        // The char32_t goes in as wParam with lParam 7. Each case clears `sent` first, so the
        // count below covers only this character.
        const std::intptr_t answer = edit.Send(winsys::WM_CHAR, c.character, 7);
        EXPECT_EQ(edit.engine.Count(winsys::WM_CHAR), c.passes ? 1 : 0) << std::uint32_t(c.character);
        EXPECT_EQ(answer, c.passes ? 0 : 1) << std::uint32_t(c.character);
        // The free function must agree with what the message path did, so the two cannot drift
        // apart.
        EXPECT_EQ(NumericCharAllowed(c.character), c.passes);
    }
    // A plain field passes letters with their lParam.
    edit.Style(kEditStylePlain);
    edit.engine.sent.clear();
    edit.Send(winsys::WM_CHAR, U'a', 7);
    ASSERT_TRUE(edit.engine.Last(winsys::WM_CHAR));
    EXPECT_EQ(edit.engine.Last(winsys::WM_CHAR)->lParam, 7);
}

// Every case sends lParam 0x1C0001. Return and space are forwarded and answered with 1, Tab is
// held back in both forms and answers 0, and Left and carriage return are forwarded but answer 0.
TEST(EditHost, KeysReachTheEngineAsTheFieldDecides) {
    HostWindow host;
    FakeEngineEdit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 200, 100, "", {.multiline = true}));
    const struct {
        std::uint32_t message;
        int key;
        int forwarded;
        std::intptr_t answer;
    } cases[] = {
        {winsys::WM_KEYDOWN, te::VK_RETURN, 1, 1}, {winsys::WM_KEYDOWN, 32, 1, 1},
        {winsys::WM_KEYDOWN, te::VK_TAB, 0, 0},    {winsys::WM_CHAR, '\t', 0, 0},
        {winsys::WM_KEYDOWN, te::VK_LEFT, 1, 0},   {winsys::WM_CHAR, '\r', 1, 0},
    };
    for (const auto& c : cases) {
        edit.engine.sent.clear();
        EXPECT_EQ(edit.Send(c.message, std::uintptr_t(c.key), 0x1C0001), c.answer) << c.key;
        EXPECT_EQ(edit.engine.Count(c.message), c.forwarded) << c.key;
        // Keys go on without their lParam.
        if (c.forwarded && c.message == winsys::WM_KEYDOWN) {
            EXPECT_EQ(edit.engine.Last(c.message)->lParam, 0);
        }
    }
}

// In every row, a nonzero length turns the fifth flag from 1 into 0x80, whatever the style.
TEST(EditHost, ContextMenuFlagsFollowTheFieldsState) {
    const struct {
        std::int32_t style;
        bool selection, canPaste;
        std::int32_t length;
        std::array<std::uint32_t, 5> flags;
    } cases[] = {
        {kEditStylePlain, false, false, 0, {1, 1, 1, 0, 1}},
        {kEditStylePlain, true, true, 5, {0, 0, 0, 0, 0x80}},
        {kEditStylePlain, false, true, 5, {1, 1, 0, 0, 0x80}},
        {kEditStyleReadOnly, true, true, 5, {1, 0, 1, 0, 0x80}},
        {kEditStyleReadOnly, false, true, 0, {1, 1, 1, 0, 1}},
        {kEditStyleNumeric, true, false, 3, {0, 0, 1, 0, 0x80}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditContextMenuFlags(c.style, c.selection, c.canPaste, c.length), c.flags)
            << c.style << " " << c.selection << " " << c.canPaste << " " << c.length;

    // A right click asks the engine and sets the entries; a password field shows no menu.
    HostWindow host;
    // Filling the menu only when it has no items keeps its entries from being added twice.
    if (EditContextMenu().Items().empty()) FillEditContextMenu(EditContextMenu());
    FakeEngineEdit readOnly, password;
    ASSERT_TRUE(readOnly.Create(host.hwnd, 10, 10, 120, 25, "", {.style = kEditStyleReadOnly}));
    ASSERT_TRUE(password.Create(host.hwnd, 10, 50, 120, 25, "", {.style = kEditStylePassword}));
    // With EM_CANPASTE answering 1, no selection and no text, this field matches the read-only row
    // of length 0, which is {1, 1, 1, 0, 1}.
    readOnly.engine.answers[te::EM_CANPASTE] = 1;
    readOnly.Send(winsys::WM_RBUTTONUP, 0, PackWords(5, 5));
    ASSERT_EQ(readOnly.menus.size(), 1u);
    EXPECT_EQ(readOnly.menus[0], (std::array<std::uint32_t, 5>{1, 1, 1, 0, 1}));
    EXPECT_TRUE(readOnly.IsFocused());
    // The password field gets a selection too, so the missing menu cannot be put down to there
    // being nothing to act on.
    password.engine.selection = {0, 3};
    password.Send(winsys::WM_RBUTTONUP, 0, PackWords(5, 5));
    EXPECT_TRUE(password.menus.empty());
    EXPECT_TRUE(password.IsFocused());
    // The chosen entry comes back as a command.
    readOnly.Send(winsys::WM_COMMAND, 65);
    ASSERT_TRUE(readOnly.engine.Last(te::EM_EXSETSEL));
    readOnly.Send(winsys::WM_COMMAND, 67);
    EXPECT_EQ(readOnly.engine.Count(te::WM_COPY), 1);
}

// Measured against the base 0x1840, rich adds 0x1 and hide adds 0x20. Multiline adds 0x2, and with
// bars 2 it adds 0x400 on top, giving 0x1C42. Bars without multiline add nothing. Read-only adds
// 0x4, password adds 0x10, and numeric adds no bit.
TEST(EditHost, PropertyBitsFollowTheSettings) {
    const struct {
        bool rich, multiline;
        std::int32_t bars, style;
        bool hide;
        std::uint32_t bits;
    } cases[] = {
        {false, false, 0, 0, false, 0x1840},
        {true, false, 0, 0, true, 0x1861},
        {false, true, 2, 0, false, 0x1C42},
        {false, true, 3, 0, false, 0x1842},
        {false, false, 2, 0, false, 0x1840},
        {false, false, 0, kEditStyleReadOnly, false, 0x1844},
        {false, false, 0, kEditStylePassword, true, 0x1870},
        {false, false, 0, kEditStyleNumeric, false, 0x1840},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditPropertyBits(c.rich, c.multiline, c.bars, c.style, c.hide), c.bits)
            << c.rich << c.multiline << c.bars << " " << c.style << c.hide;

    HostWindow host;
    FakeEngineEdit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 120, 25));
    std::uint32_t bits = 0;
    // Asking with mask 0x30 returns only the masked bits. A plain field has 0x10 clear and the
    // hidden selection's 0x20 set, so the answer is 0x20.
    ASSERT_EQ(edit.engine.Host().TxGetPropertyBits(edit.engine.hostObject, 0x30, &bits), te::S_OK);
    EXPECT_EQ(bits, 0x20u);  // the selection hides by default
    // A change tells the engine which bits moved.
    const struct {
        std::function<void()> change;
        std::pair<std::uint32_t, std::uint32_t> told;
    } changes[] = {
        {[&] { edit.Style(kEditStylePassword); }, {0x14, 0x10}},
        {[&] { edit.Style(kEditStyleReadOnly); }, {0x14, 0x4}},
        {[&] { edit.Style(kEditStyleNumeric); }, {0x14, 0}},
        {[&] { edit.HideSelection(false); }, {0x20, 0}},
        {[&] { edit.Multiline(true); }, {0x2, 0x2}},
        {[&] { edit.RichText(true); }, {0x1, 0x1}},
    };
    // Each setter must report exactly one change. The style setters always report mask 0x14 and
    // carry 0x10 or 0x4 for password or read-only, and 0 for numeric.
    for (const auto& c : changes) {
        edit.engine.bitChanges.clear();
        c.change();
        ASSERT_EQ(edit.engine.bitChanges.size(), 1u);
        EXPECT_EQ(edit.engine.bitChanges[0], c.told);
    }
    // An unchanged value tells nothing.
    edit.engine.bitChanges.clear();
    // Numeric and rich text are already set by the last two changes, so these calls repeat current
    // values and must report nothing.
    edit.Style(kEditStyleNumeric);
    edit.RichText(true);
    EXPECT_TRUE(edit.engine.bitChanges.empty());
}

TEST(EditHost, PasswordCharacterOnlyForPasswordFields) {
    HostWindow host;
    FakeEngineEdit plain, password;
    ASSERT_TRUE(plain.Create(host.hwnd, 10, 10, 120, 25));
    ASSERT_TRUE(password.Create(host.hwnd, 10, 50, 120, 25, "", {.style = kEditStylePassword}));
    std::uint16_t shown = 0;
    password.engine.Host().TxGetPasswordChar(password.engine.hostObject, &shown);
    EXPECT_EQ(shown, 0x25CF);
    // A plain field ignores the new character: it keeps U+25CF and tells the engine no bit change.
    plain.PasswordChar(u"*");
    EXPECT_EQ(plain.PasswordChar(), u"\u25CF");
    EXPECT_TRUE(plain.engine.bitChanges.empty());
    password.engine.bitChanges.clear();
    password.PasswordChar(u"*");
    EXPECT_EQ(password.PasswordChar(), u"*");
    // On a password field, a non-empty character sets bit 0x10 and an empty one clears it, one
    // report each.
    password.PasswordChar(u"");
    EXPECT_EQ(password.engine.bitChanges,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0x10, 0x10}, {0x10, 0}}));

    // While the password field holds the focus the window's input method is off.
    auto inputMethod = [&] { return testing::StartHeadlessToolkit().Window(host.hwnd)->inputMethodEnabled; };
    password.SetFocus();
    EXPECT_FALSE(inputMethod());
    plain.SetFocus();
    EXPECT_FALSE(password.IsFocused());
    EXPECT_TRUE(inputMethod());
}

TEST(EditHost, OneScrollMessagePerBarMoveAndTheWheelOnlyToTheBars) {
    HostWindow host;
    FakeEngineEdit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 200, 100, "", {.multiline = true, .scrollBars = 3}));
    const OrvTextHostClass& h = edit.engine.Host();
    const std::intptr_t object = edit.engine.hostObject;
    // The engine sets ranges through the host callbacks, and the host copies the maximum onto its
    // own bar, as the next check shows.
    h.TxSetScrollRange(object, te::SB_VERT, 0, 600, 1);
    h.TxSetScrollRange(object, te::SB_HORZ, 0, 400, 1);
    EXPECT_EQ(edit.VerticalBar().Maximum(), 600);
    // The engine answers a scroll request by reporting the new position, as the real one does.
    edit.engine.onMessage = [](testing::FakeEngine& e, const testing::SentMessage& m) {
        if (m.message == te::WM_VSCROLL || m.message == te::WM_HSCROLL)
            e.Host().TxSetScrollPos(e.hostObject, m.message == te::WM_VSCROLL ? te::SB_VERT : te::SB_HORZ,
                                    HiWord(std::intptr_t(m.wParam)), 1);
    };
    edit.engine.sent.clear();
    // One notch down at (50, 40), inside the text, becomes a single WM_VSCROLL with low word 5,
    // the new position in the high word and lParam 1. The wheel message itself never reaches the
    // engine.
    edit.Send(winsys::WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, -120)), PackWords(50, 40));
    ASSERT_EQ(edit.engine.Count(te::WM_VSCROLL), 1);
    EXPECT_EQ(edit.engine.Count(winsys::WM_MOUSEWHEEL), 0);
    const testing::SentMessage scroll = *edit.engine.Last(te::WM_VSCROLL);
    EXPECT_EQ(LoWordSigned(std::intptr_t(scroll.wParam)), 5);
    EXPECT_EQ(HiWord(std::intptr_t(scroll.wParam)), edit.VerticalBar().Position());
    EXPECT_GT(edit.VerticalBar().Position(), 0);
    EXPECT_EQ(scroll.lParam, 1);

    // Outside the text rectangle (over the bars' margin) the wheel does nothing.
    edit.engine.sent.clear();
    // At x 195 in a field 200 wide with both bars, the point lies outside the text rectangle, so
    // nothing at all is sent.
    edit.Send(winsys::WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, -120)), PackWords(195, 40));
    EXPECT_TRUE(edit.engine.sent.empty());

    // The engine's own position report moves the bar without a message back.
    edit.engine.sent.clear();
    // A position pushed by the engine updates the bar but must not send a scroll message back, or
    // the engine and bar could bounce reports.
    h.TxSetScrollPos(object, te::SB_VERT, 200, 1);
    EXPECT_EQ(edit.VerticalBar().Position(), 200);
    EXPECT_TRUE(edit.engine.sent.empty());

    // Nothing to scroll vertically: the wheel goes to the horizontal bar.
    h.TxEnableScrollBar(object, te::SB_VERT, te::ESB_DISABLE_BOTH);
    EXPECT_EQ(edit.VerticalBar().Maximum(), 0);
    edit.VerticalBar().Visible(false);
    edit.engine.sent.clear();
    edit.Send(winsys::WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, -120)), PackWords(50, 40));
    EXPECT_EQ(edit.engine.Count(te::WM_HSCROLL), 1);
    EXPECT_EQ(edit.engine.Count(te::WM_VSCROLL), 0);
}

TEST(EditHost, DragBelowTheTextKeepsToItsBottom) {
    HostWindow host;
    FakeEngineEdit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 200, 100, "", {.multiline = true, .scrollBars = 3}));
    // With the left button held, y 95 is clamped to the client rectangle's bottom. Without the
    // button, the same point passes unchanged.
    edit.Send(winsys::WM_MOUSEMOVE, winsys::MK_LBUTTON, PackWords(40, 95));
    EXPECT_EQ(edit.engine.Last(winsys::WM_MOUSEMOVE)->lParam, PackWords(40, edit.ClientRect().bottom));
    edit.Send(winsys::WM_MOUSEMOVE, 0, PackWords(40, 95));
    EXPECT_EQ(edit.engine.Last(winsys::WM_MOUSEMOVE)->lParam, PackWords(40, 95));
}

TEST(EditHost, CaretBlinksOnTheTickAndHidesWithASelection) {
    HostWindow host;
    FakeEngineEdit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 20, 30, 160, 40, "", {.backColor = 0xFFFFFFFF}));
    edit.CaretStyle(0xFFFF0000, 2);
    edit.SetFocus();
    ASSERT_TRUE(edit.IsFocused());
    const OrvTextHostClass& h = edit.engine.Host();
    const std::intptr_t object = edit.engine.hostObject;
    // The caret is 1 wide and 16 high at (10, 12). With the field at (20, 30) that puts it at (30,
    // 42). The style's width of 2 covers x 30 to 31 and y 42 to 57, so the sample at (31, 50)
    // falls inside it.
    h.TxCreateCaret(object, 0, 1, 16);
    h.TxSetCaretPos(object, 10, 12);
    EXPECT_EQ(edit.CaretPoint(), (gfx::Point{30, 42}));
    const gfx::Surface& buffer = host.window.Fields().backBuffer;
    auto red = [&] { return buffer.Pixel(31, 50) == 0xFFFF0000u; };
    h.TxShowCaret(object, 1);
    EXPECT_EQ(edit.CaretPhase(), 2);
    EXPECT_TRUE(red());
    const bool expected[] = {false, true, false, true};
    // Starting shown, in phase 2, the ticks alternate hidden and shown, with phase 1 marking the
    // hidden state.
    for (const bool shown : expected) {
        edit.Send(winsys::WM_TIMER, edit.TimerId());
        EXPECT_EQ(red(), shown);
        EXPECT_EQ(edit.CaretPhase(), shown ? 2 : 1);
    }
    // A selection hides it until the selection is empty again; the ticks leave it hidden.
    te::SelChange change{{2, 5}, 1};
    h.TxNotify(object, te::EN_SELCHANGE, &change);
    EXPECT_TRUE(edit.CaretSuppressed());
    EXPECT_FALSE(red());
    edit.Send(winsys::WM_TIMER, edit.TimerId());
    EXPECT_FALSE(red());
    change = {{5, 5}, 0};
    h.TxNotify(object, te::EN_SELCHANGE, &change);
    h.TxShowCaret(object, 1);
    EXPECT_TRUE(red());
    // The focus goes with the selection hidden: the next tick takes the caret away.
    edit.KillFocus();
    EXPECT_FALSE(edit.IsFocused());
    // The record is cleared after KillFocus, so the one WM_KILLFOCUS counted here is the one the
    // engine received with the tick.
    edit.engine.sent.clear();
    edit.Send(winsys::WM_TIMER, edit.TimerId());
    EXPECT_TRUE(edit.CaretSuppressed());
    EXPECT_EQ(edit.engine.Count(winsys::WM_KILLFOCUS), 1);
}

TEST(EditHost, NotificationsReachTheBoundHandlers) {
    HostWindow host;
    FakeEngineEdit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 120, 25));
    int changed = 0, selected = 0;
    std::vector<std::intptr_t> link;
    edit.OnTextChanged([&](std::intptr_t) { return std::intptr_t(++changed); });
    edit.OnSelectionChanged([&](std::intptr_t) { return std::intptr_t(++selected); });
    edit.OnLinkClicked([&](std::intptr_t e, std::uint32_t msg, std::uintptr_t w, std::intptr_t l,
                           std::int32_t a, std::int32_t b) {
        link = {e, std::intptr_t(msg), std::intptr_t(w), l, a, b};
        return std::intptr_t(0);
    });
    const OrvTextHostClass& h = edit.engine.Host();
    h.TxNotify(edit.engine.hostObject, te::EN_CHANGE, nullptr);
    te::SelChange change{{1, 1}, 0};
    h.TxNotify(edit.engine.hostObject, te::EN_SELCHANGE, &change);
    // The link handler receives the field's handle as a parameter, then the link's message, wParam
    // and lParam, then the two ends of its range (3 and 9).
    te::EnLink clicked{winsys::WM_LBUTTONUP, 0, PackWords(4, 5), {3, 9}};
    h.TxNotify(edit.engine.hostObject, te::EN_LINK, &clicked);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(link, (std::vector<std::intptr_t>{edit.GetHandle().ToParam(), winsys::WM_LBUTTONUP, 0,
                                                PackWords(4, 5), 3, 9}));
    // The event mask asked for at creation.
    EXPECT_EQ(edit.engine.Last(te::EM_SETEVENTMASK)->lParam, 0x4080001);
}

TEST(EditHost, WithoutAnEngineEverythingAnswersEmpty) {
    class NoEngine : public Edit {
      protected:
        // Returning no binding leaves the Edit without text services. Every query below then falls
        // back to an empty or failing answer, and SendTextMessage returns -1.
        std::optional<EngineBinding> MakeTextServices(std::intptr_t) override { return std::nullopt; }
    };
    HostWindow host;
    NoEngine edit;
    // The border colour is given so that the corner pixel can prove the frame is painted even
    // without an engine.
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 120, 25, "text", {.borderColor = 0xFF0088FF}));
    EXPECT_FALSE(edit.HasTextServices());
    EXPECT_EQ(edit.SendTextMessage(winsys::WM_GETTEXT, 0, 0), -1);
    EXPECT_EQ(edit.TextA(), "");
    EXPECT_EQ(edit.TextLength(), 0);
    EXPECT_FALSE(edit.CanPaste());
    EXPECT_EQ(edit.LineText(0), "");
    EXPECT_TRUE(edit.GetRtf().empty());
    // The frame is still drawn.
    EXPECT_EQ(edit.Fields().canvas.Pixel(0, 0), 0xFF0088FFu);
}

}  // namespace
}  // namespace orvane
