// Random message sequences into the text engine on a host that answers like the Edit.
#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/textengine/TextServices.h"

namespace {

using namespace orvane::textengine;

// A host whose scroll-bar and caret calls all report success and do nothing, with a fixed 120 by
// 60 client rectangle matching the drawing surface made in the fuzz entry.
class Host : public TextHost {
  public:
    // These are the property bits the engine reads through TxGetPropertyBits, taken from the
    // input's first byte; later property changes sent to the engine do not update them.
    std::uint32_t bits = 0;
    bool TxShowScrollBar(int, bool) override { return true; }
    bool TxEnableScrollBar(int, int) override { return true; }
    bool TxSetScrollRange(int, int, int, bool) override { return true; }
    bool TxSetScrollPos(int, int, bool) override { return true; }
    void TxInvalidateRect(const Rect*, bool) override {}
    void TxViewChange(bool) override {}
    bool TxCreateCaret(int, int) override { return true; }
    bool TxShowCaret(bool) override { return true; }
    bool TxSetCaretPos(int, int) override { return true; }
    Rect TxGetClientRect() override { return {0, 0, 120, 60}; }
    Rect TxGetViewInset() override { return {0, 100, 0, 0}; }
    Size TxGetExtent() override { return {3175, 1587}; }
    // Only the size is marked valid in the default character format, with a yHeight of 180.
    CharFormat TxGetCharFormat() override {
        CharFormat f;
        f.dwMask = CFM_SIZE;
        f.yHeight = 180;
        return f;
    }
    ParaFormat TxGetParaFormat() override { return {}; }
    std::uint32_t TxGetSysColor(int) override { return 0; }
    std::optional<std::int32_t> TxGetMaxLength() override { return std::nullopt; }
    std::uint32_t TxGetScrollBars() override { return WS_VSCROLL | WS_HSCROLL | ES_DISABLENOSCROLL; }
    char16_t TxGetPasswordChar() override { return u'*'; }
    // Only the bits the engine asks about are answered: with bits 0b0110 and mask 0b0011 it
    // returns 0b0010.
    std::uint32_t TxGetPropertyBits(std::uint32_t mask) override { return bits & mask; }
    std::int32_t TxNotify(std::uint32_t, void*) override { return S_OK; }
    // Only the key code's low bit matters: an even code reads bit 0 of keys and an odd code reads
    // bit 1. So with keys 2, every odd key is down and every even key is up.
    bool IsKeyDown(int vk) override { return (keys >> (vk & 1)) & 1; }
    bool SetClipboardText(std::u16string_view text) override {
        // At most the first 4096 units of what the engine copies or cuts are kept.
        clipboard = std::u16string(text.substr(0, 4096));
        return true;
    }
    std::optional<std::u16string> ClipboardText() override { return clipboard; }
    // This always claims there is text, so a paste always reaches ClipboardText.
    bool ClipboardHasText() override { return true; }
    // The clipboard starts with a CR LF pair, so a paste before any copy brings a line break into
    // the text.
    std::u16string clipboard = u"clip\r\nboard";
    int keys = 0;
};

// The reader pulls the fuzz bytes in order and yields zeros past the end, so a short input still
// completes every read a step makes.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint32_t Byte() { return at < size ? data[at++] : 0; }
    // A byte from 0 to 255 maps to -16 to 239, so positions, indices and line numbers can go a
    // little negative.
    std::int32_t Small() { return std::int32_t(Byte()) - 16; }
    // The length is one byte mod 24, so 0 to 23 units, and then one byte is read per unit.
    std::u16string Text() {
        std::u16string t;
        for (std::uint32_t n = Byte() % 24; n > 0; --n) {
            std::uint32_t c = Byte();
            static const char16_t kSpecial[] = {u'\r', u'\n', u'\t', u' ', 0xD83D, 0xDE00, u'中', u'a'};
            // Bytes below 8 pick from the table, where 4 and 5 give a high and a low surrogate
            // that may arrive alone or out of order; other bytes become the code unit of the same
            // value, 8 to 255.
            t.push_back(c < 8 ? kSpecial[c] : char16_t(c));
        }
        return t;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    Host host;
    // Only these six property bits can come from the first byte; all other bits stay clear.
    host.bits = in.Byte() & (TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_READONLY | TXTBIT_USEPASSWORD |
                             TXTBIT_HIDESELECTION | TXTBIT_WORDWRAP);
    TextServices engine(host);
    // The engine is activated once, before any message is sent to it.
    engine.OnTxInPlaceActivate(nullptr);
    engine.TxSendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE | ENM_LINK);
    // The surface is 120 by 60, the size the host reports as its client rectangle.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 60);
    cairo_t* cr = cairo_create(surface);
    // Each step reads one byte for the key state and one byte choosing among 24 actions. The loop
    // ends after 64 steps or when no bytes remain at the start of a step.
    for (int step = 0; step < 64 && in.at < in.size; ++step) {
        // The two low bits give the keys that IsKeyDown reports during this step.
        host.keys = int(in.Byte() & 3);
        switch (in.Byte() % 24) {
            case 0: {
                std::u16string t = in.Text();
                engine.TxSendMessage(WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(t.c_str()));
                break;
            }
            case 1: {
                std::u16string t = in.Text();
                engine.TxSendMessage(EM_REPLACESEL, in.Byte() & 1,
                                     reinterpret_cast<std::intptr_t>(t.c_str()));
                break;
            }
            case 2:
                // Two bytes form one 16-bit unit, so characters beyond a single byte, surrogates
                // included, reach WM_CHAR.
                engine.TxSendMessage(WM_CHAR, in.Byte() | (in.Byte() << 8), 0);
                break;
            case 3:
                engine.TxSendMessage(WM_KEYDOWN, in.Byte(), 0);
                break;
            case 4: {
                // Either end may be negative or beyond the text, and the start may exceed the end.
                CharRange r{in.Small(), in.Small()};
                engine.TxSendMessage(EM_EXSETSEL, 0, reinterpret_cast<std::intptr_t>(&r));
                break;
            }
            case 5: {
                // The message is one of six consecutive ids starting at WM_MOUSEMOVE.
                std::uint32_t m = WM_MOUSEMOVE + in.Byte() % 6;
                // One byte doubled (0 to 510) fills the low word, and another divided by 3 (0 to
                // 85) fills the high word.
                std::intptr_t point = std::intptr_t((in.Byte() * 2) | ((in.Byte() / 3) << 16));
                engine.TxSendMessage(m, in.Byte() & 0xD, point);
                break;
            }
            case 6:
                // The message is one of five consecutive ids starting at WM_CUT.
                engine.TxSendMessage(WM_CUT + in.Byte() % 5, 0, 0);
                break;
            case 7:
                engine.TxSendMessage(in.Byte() & 1 ? EM_UNDO : EM_REDO, 0, 0);
                break;
            case 8:
                engine.TxSendMessage(EM_SETUNDOLIMIT, in.Byte() % 4, 0);
                break;
            case 9:
                engine.TxSendMessage(EM_LIMITTEXT, in.Byte(), 0);
                break;
            case 10:
                // The mask covers every bit while the new values come from only three bytes, so
                // the top eight bits are always turned off.
                engine.OnTxPropertyBitsChange(0xFFFFFFFF, in.Byte() | (in.Byte() << 8) | (in.Byte() << 16));
                break;
            case 11: {
                CharFormat f;
                // One byte lands in the mask's top eight bits and another in its low eight bits.
                f.dwMask = in.Byte() << 24 | in.Byte();
                f.dwEffects = in.Byte();
                // Heights range from -640 to 9560 and offsets from -160 to 2390.
                f.yHeight = in.Small() * 40;
                f.yOffset = in.Small() * 10;
                f.szFaceName[0] = char16_t(in.Byte());
                engine.TxSendMessage(EM_SETCHARFORMAT, in.Byte() % 5, reinterpret_cast<std::intptr_t>(&f));
                break;
            }
            case 12: {
                ParaFormat p;
                p.dwMask = in.Byte();
                // Indents and the offset range from -1600 to 23900.
                p.dxStartIndent = in.Small() * 100;
                p.dxOffset = in.Small() * 100;
                p.dxRightIndent = in.Small() * 100;
                p.wAlignment = std::uint16_t(in.Byte() % 4);
                p.wNumbering = std::uint16_t(in.Byte() % 3);
                engine.TxSendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<std::intptr_t>(&p));
                break;
            }
            case 13:
                // The low word carries a scroll code from 0 to 7 and the high word carries one
                // byte, with 1 as lParam.
                engine.TxSendMessage(in.Byte() & 1 ? WM_VSCROLL : WM_HSCROLL, in.Byte() % 8 | in.Byte() << 16,
                                     1);
                break;
            case 14:
                engine.TxSendMessage(EM_LINESCROLL, 0, in.Small());
                break;
            case 15:
                engine.TxSendMessage(EM_SCROLL, in.Byte() % 4, 0);
                break;
            case 16: {
                // The first unit holds 63 and the other 63 units are zero.
                char16_t line[64] = {63};
                engine.TxSendMessage(EM_GETLINE, in.Small(), reinterpret_cast<std::intptr_t>(line));
                // Each of these queries takes its own fresh Small value.
                engine.TxSendMessage(EM_LINEINDEX, in.Small(), 0);
                engine.TxSendMessage(EM_LINELENGTH, in.Small(), 0);
                engine.TxSendMessage(EM_LINEFROMCHAR, in.Small(), 0);
                break;
            }
            case 17: {
                GetTextLengthEx how{GTL_PRECISE, 0};
                // The precise length is compared below with what WM_GETTEXT copies; the buffer
                // adds one unit for the terminator.
                std::intptr_t n =
                    engine.TxSendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<std::uintptr_t>(&how), 0).value;
                std::u16string buffer(std::size_t(n) + 1, u'\0');
                // If the two lengths disagree, the run traps.
                if (engine
                        .TxSendMessage(WM_GETTEXT, buffer.size(),
                                       reinterpret_cast<std::intptr_t>(buffer.data()))
                        .value != n)
                    __builtin_trap();
                CharRange r;
                engine.TxSendMessage(EM_EXGETSEL, 0, reinterpret_cast<std::intptr_t>(&r));
                // A reversed or empty selection still gets a buffer of one unit.
                std::u16string selected(std::size_t(std::max(0, r.cpMax - r.cpMin)) + 1, u'\0');
                engine.TxSendMessage(EM_GETSELTEXT, 0, reinterpret_cast<std::intptr_t>(selected.data()));
                break;
            }
            case 18: {
                std::u16string t = in.Text();
                // The search range takes two Small values; t lives past the message, so its
                // pointer stays valid while the message runs.
                FindTextRecordW find{{in.Small(), in.Small()}, t.c_str()};
                engine.TxSendMessage(EM_FINDTEXTW, in.Byte() & 7, reinterpret_cast<std::intptr_t>(&find));
                break;
            }
            case 19:
                engine.TxSendMessage(EM_AUTOURLDETECT, in.Byte() & 1, 0);
                break;
            case 20:
                engine.TxSendMessage(in.Byte() & 1 ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
                break;
            case 21: {
                struct Out {
                    static std::uint32_t Write(std::uintptr_t c, std::uint8_t* b, std::int32_t n,
                                               std::int32_t* done) {
                        // Write appends every byte the engine writes, reports them all as done and
                        // returns 0.
                        reinterpret_cast<std::string*>(c)->append(reinterpret_cast<char*>(b), std::size_t(n));
                        *done = n;
                        return 0;
                    }
                    static std::uint32_t Read(std::uintptr_t c, std::uint8_t* b, std::int32_t n,
                                              std::int32_t* done) {
                        auto* s = reinterpret_cast<std::string*>(c);
                        // Read hands over at most n bytes from the front of the string and erases
                        // them, so successive reads walk through the RTF written just above and
                        // end with 0 bytes done.
                        std::size_t k = std::min<std::size_t>(std::size_t(n), s->size());
                        std::copy_n(s->data(), k, b);
                        s->erase(0, k);
                        *done = std::int32_t(k);
                        return 0;
                    }
                };
                std::string rtf;
                // The cookie is the address of rtf, which both callbacks cast back to a string.
                EditStream out{reinterpret_cast<std::uintptr_t>(&rtf), 0, &Out::Write};
                engine.TxSendMessage(EM_STREAMOUT, SF_RTF, reinterpret_cast<std::intptr_t>(&out));
                EditStream back{reinterpret_cast<std::uintptr_t>(&rtf), 0, &Out::Read};
                // On an odd byte, the RTF is read back in as a replacement for the selection
                // instead of the whole text.
                engine.TxSendMessage(EM_STREAMIN, SF_RTF | (in.Byte() & 1 ? SFF_SELECTION : 0),
                                     reinterpret_cast<std::intptr_t>(&back));
                break;
            }
            case 22: {
                // Left and top range from -64 to 956, and right and bottom from -128 to 1912, so
                // the rectangle may be empty or inverted.
                Rect r{in.Small() * 4, in.Small() * 4, in.Small() * 8, in.Small() * 8};
                // An odd byte draws within r; otherwise a null rectangle is passed.
                engine.TxDraw(cr, in.Byte() & 1 ? &r : nullptr);
                break;
            }
            default: {
                // Action 23 lands here, with a point from -64 to 956 on each axis.
                std::int32_t point[2] = {in.Small() * 4, in.Small() * 4};
                engine.TxSendMessage(EM_CHARFROMPOS, 0, reinterpret_cast<std::intptr_t>(point));
                // The same array's address goes as wParam, with a character index from Small as
                // lParam.
                engine.TxSendMessage(EM_POSFROMCHAR, reinterpret_cast<std::uintptr_t>(point), in.Small());
                break;
            }
        }
    }
    // The context is destroyed before the surface it draws on.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
