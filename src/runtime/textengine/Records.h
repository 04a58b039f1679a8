// The message numbers, bits and records the text engine exchanges with its host. They keep the
// published rich-edit numbering and field order, so the Edit passes them through unchanged.
#pragma once

#include <cstdint>

namespace orvane::textengine {

// Window messages the engine answers.
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_SETTEXT = 0x000C;
inline constexpr std::uint32_t WM_GETTEXT = 0x000D;
inline constexpr std::uint32_t WM_GETTEXTLENGTH = 0x000E;
// WM_KEYDOWN and WM_KEYUP carry one of the VK_ codes below, while WM_CHAR carries a character.
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_HSCROLL = 0x0114;
inline constexpr std::uint32_t WM_VSCROLL = 0x0115;
// The key-state word of the mouse messages is made of the MK_ bits below.
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr std::uint32_t WM_CUT = 0x0300;
inline constexpr std::uint32_t WM_COPY = 0x0301;
inline constexpr std::uint32_t WM_PASTE = 0x0302;
inline constexpr std::uint32_t WM_CLEAR = 0x0303;
inline constexpr std::uint32_t WM_UNDO = 0x0304;

// Edit messages.
inline constexpr std::uint32_t EM_GETSEL = 0x00B0;
// Values below 0x0400 are the plain edit messages; the EM_ values from EM_CANPASTE on lie above
// 0x0400.
inline constexpr std::uint32_t EM_SETSEL = 0x00B1;
inline constexpr std::uint32_t EM_SCROLL = 0x00B5;
inline constexpr std::uint32_t EM_LINESCROLL = 0x00B6;
inline constexpr std::uint32_t EM_SCROLLCARET = 0x00B7;
inline constexpr std::uint32_t EM_GETMODIFY = 0x00B8;
inline constexpr std::uint32_t EM_SETMODIFY = 0x00B9;
inline constexpr std::uint32_t EM_GETLINECOUNT = 0x00BA;
inline constexpr std::uint32_t EM_LINEINDEX = 0x00BB;
inline constexpr std::uint32_t EM_LINELENGTH = 0x00C1;
inline constexpr std::uint32_t EM_REPLACESEL = 0x00C2;
inline constexpr std::uint32_t EM_GETLINE = 0x00C4;
inline constexpr std::uint32_t EM_LIMITTEXT = 0x00C5;
inline constexpr std::uint32_t EM_CANUNDO = 0x00C6;
inline constexpr std::uint32_t EM_UNDO = 0x00C7;
inline constexpr std::uint32_t EM_LINEFROMCHAR = 0x00C9;
inline constexpr std::uint32_t EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr std::uint32_t EM_GETFIRSTVISIBLELINE = 0x00CE;
inline constexpr std::uint32_t EM_SETREADONLY = 0x00CF;
inline constexpr std::uint32_t EM_GETLIMITTEXT = 0x00D5;
inline constexpr std::uint32_t EM_POSFROMCHAR = 0x00D6;
inline constexpr std::uint32_t EM_CHARFROMPOS = 0x00D7;
inline constexpr std::uint32_t EM_CANPASTE = 0x0432;
// This group is not in numeric order: EM_EXGETSEL (0x0434) is listed after larger values, so
// nothing should rely on the order of these lines.
inline constexpr std::uint32_t EM_EXLIMITTEXT = 0x0435;
inline constexpr std::uint32_t EM_EXLINEFROMCHAR = 0x0436;
inline constexpr std::uint32_t EM_EXGETSEL = 0x0434;
inline constexpr std::uint32_t EM_EXSETSEL = 0x0437;
// The narrow form takes a FindTextRecord with UTF-8 text; EM_FINDTEXTW further down takes the
// UTF-16 FindTextRecordW.
inline constexpr std::uint32_t EM_FINDTEXT = 0x0438;
// The character-format messages exchange a CharFormat, and the SCF_ bits below choose what the set
// applies to.
inline constexpr std::uint32_t EM_GETCHARFORMAT = 0x043A;
inline constexpr std::uint32_t EM_GETEVENTMASK = 0x043B;
// The paragraph-format messages exchange a ParaFormat.
inline constexpr std::uint32_t EM_GETPARAFORMAT = 0x043D;
inline constexpr std::uint32_t EM_GETSELTEXT = 0x043E;
inline constexpr std::uint32_t EM_HIDESELECTION = 0x043F;
inline constexpr std::uint32_t EM_SETCHARFORMAT = 0x0444;
inline constexpr std::uint32_t EM_SETEVENTMASK = 0x0445;
inline constexpr std::uint32_t EM_SETPARAFORMAT = 0x0447;
// The stream messages carry an EditStream, with the SF_ flags choosing the format.
inline constexpr std::uint32_t EM_STREAMIN = 0x0449;
inline constexpr std::uint32_t EM_STREAMOUT = 0x044A;
inline constexpr std::uint32_t EM_GETTEXTRANGE = 0x044B;
inline constexpr std::uint32_t EM_SETUNDOLIMIT = 0x0452;
inline constexpr std::uint32_t EM_REDO = 0x0454;
inline constexpr std::uint32_t EM_CANREDO = 0x0455;
inline constexpr std::uint32_t EM_AUTOURLDETECT = 0x045B;
// Takes a GetTextLengthEx, whose flags are the GTL_ bits below.
inline constexpr std::uint32_t EM_GETTEXTLENGTHEX = 0x045F;
// Takes a SetTextEx, whose flags are the ST_ bits below.
inline constexpr std::uint32_t EM_SETTEXTEX = 0x0461;
inline constexpr std::uint32_t EM_SETLANGOPTIONS = 0x0478;
inline constexpr std::uint32_t EM_FINDTEXTW = 0x047B;

// Virtual keys.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
// These are the modifier keys; their state during a click arrives separately as MK_SHIFT and
// MK_CONTROL.
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
// VK_PRIOR and VK_NEXT are the page-up and page-down keys.
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;

// These are single bits, so several can be set in one key-state word.
inline constexpr std::uint32_t MK_LBUTTON = 0x0001;
inline constexpr std::uint32_t MK_SHIFT = 0x0004;
inline constexpr std::uint32_t MK_CONTROL = 0x0008;

// Scroll bars and scroll requests.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
// SB_BOTH is 3, not SB_HORZ | SB_VERT, which would be 1.
inline constexpr int SB_BOTH = 3;
// The request codes reuse the bar numbers (SB_LINEUP equals SB_HORZ), so a bar and a request must
// travel in separate parameters.
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
// SB_THUMBPOSITION arrives when the thumb is released and SB_THUMBTRACK while it is dragged.
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int ESB_ENABLE_BOTH = 0;
// 3 disables both arrows of a bar and 0 enables both.
inline constexpr int ESB_DISABLE_BOTH = 3;

// These are window-style bits; the ES_ values below sit in the low word of the same style word.
inline constexpr std::uint32_t WS_HSCROLL = 0x00100000;
inline constexpr std::uint32_t WS_VSCROLL = 0x00200000;
inline constexpr std::uint32_t ES_AUTOVSCROLL = 0x0040;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr std::uint32_t ES_DISABLENOSCROLL = 0x2000;

// System colour indexes the engine asks the host for.
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;

// Property bits.
inline constexpr std::uint32_t TXTBIT_RICHTEXT = 0x1;
// The bits up to TXTBIT_WORDWRAP are properties. The ones from TXTBIT_VIEWINSETCHANGE up name
// which property changed, and several can be combined in one notice.
inline constexpr std::uint32_t TXTBIT_MULTILINE = 0x2;
inline constexpr std::uint32_t TXTBIT_READONLY = 0x4;
inline constexpr std::uint32_t TXTBIT_USEPASSWORD = 0x10;
inline constexpr std::uint32_t TXTBIT_HIDESELECTION = 0x20;
inline constexpr std::uint32_t TXTBIT_WORDWRAP = 0x400;
inline constexpr std::uint32_t TXTBIT_VIEWINSETCHANGE = 0x2000;
inline constexpr std::uint32_t TXTBIT_MAXLENGTHCHANGE = 0x8000;
inline constexpr std::uint32_t TXTBIT_SCROLLBARCHANGE = 0x10000;
inline constexpr std::uint32_t TXTBIT_CHARFORMATCHANGE = 0x20000;
inline constexpr std::uint32_t TXTBIT_PARAFORMATCHANGE = 0x40000;
inline constexpr std::uint32_t TXTBIT_EXTENTCHANGE = 0x80000;
inline constexpr std::uint32_t TXTBIT_CLIENTRECTCHANGE = 0x100000;

// Notifications and the event mask.
inline constexpr std::uint32_t EN_CHANGE = 0x0300;
// EN_ values are notification codes, and the ENM_ values are separate mask bits: EN_SELCHANGE is
// 0x0702, but the bit that enables it is ENM_SELCHANGE, 0x00080000.
inline constexpr std::uint32_t EN_MAXTEXT = 0x0501;
inline constexpr std::uint32_t EN_SELCHANGE = 0x0702;
inline constexpr std::uint32_t EN_LINK = 0x070B;
inline constexpr std::uint32_t ENM_CHANGE = 0x00000001;
inline constexpr std::uint32_t ENM_SELCHANGE = 0x00080000;
inline constexpr std::uint32_t ENM_LINK = 0x04000000;

// Character format mask and effects.
inline constexpr std::uint32_t CFM_BOLD = 0x1;
// Each CFM_ effect bit has the same value as the matching CFE_ bit, which is what lets
// ApplyCharFormat mask dwEffects with dwMask directly.
inline constexpr std::uint32_t CFM_ITALIC = 0x2;
inline constexpr std::uint32_t CFM_UNDERLINE = 0x4;
inline constexpr std::uint32_t CFM_STRIKEOUT = 0x8;
inline constexpr std::uint32_t CFM_LINK = 0x20;
inline constexpr std::uint32_t CFM_OFFSET = 0x10000000;
inline constexpr std::uint32_t CFM_FACE = 0x20000000;
inline constexpr std::uint32_t CFM_COLOR = 0x40000000;
inline constexpr std::uint32_t CFM_SIZE = 0x80000000;
// This comes to 0x2F: bold, italic, underline, strikeout and link.
inline constexpr std::uint32_t CFM_EFFECTS = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_LINK;
inline constexpr std::uint32_t CFM_ALL = CFM_EFFECTS | CFM_OFFSET | CFM_FACE | CFM_COLOR | CFM_SIZE;
inline constexpr std::uint32_t CFE_BOLD = 0x1;
inline constexpr std::uint32_t CFE_ITALIC = 0x2;
inline constexpr std::uint32_t CFE_UNDERLINE = 0x4;
inline constexpr std::uint32_t CFE_STRIKEOUT = 0x8;
inline constexpr std::uint32_t CFE_LINK = 0x20;
// This has the same value as CFM_COLOR but lives in dwEffects. Because it is outside CFM_EFFECTS,
// the effect masking never touches it; only the colour branch sets or clears it.
inline constexpr std::uint32_t CFE_AUTOCOLOR = 0x40000000;

// SCF_DEFAULT is 0, so it is the absence of the other bits rather than a bit of its own.
inline constexpr std::uint32_t SCF_DEFAULT = 0x0;
inline constexpr std::uint32_t SCF_SELECTION = 0x1;
inline constexpr std::uint32_t SCF_WORD = 0x2;
inline constexpr std::uint32_t SCF_ALL = 0x4;

// Paragraph format mask and values.
inline constexpr std::uint32_t PFM_STARTINDENT = 0x1;
inline constexpr std::uint32_t PFM_RIGHTINDENT = 0x2;
inline constexpr std::uint32_t PFM_OFFSET = 0x4;
inline constexpr std::uint32_t PFM_ALIGNMENT = 0x8;
inline constexpr std::uint32_t PFM_NUMBERING = 0x20;
// This is left out of PFM_ALL below, so a record built with PFM_ALL never adds to an indent.
inline constexpr std::uint32_t PFM_OFFSETINDENT = 0x80000000;
inline constexpr std::uint32_t PFM_ALL =
    PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_NUMBERING;
// Alignment values start at 1; ApplyParaFormat turns 0 or any unknown value into PFA_LEFT.
inline constexpr int PFA_LEFT = 1;
inline constexpr int PFA_RIGHT = 2;
inline constexpr int PFA_CENTER = 3;
// Numbering 0 means none: the RTF reader stores nothing for it and the writer emits no numbering
// group.
inline constexpr int PFN_BULLET = 1;
inline constexpr int PFN_ARABIC = 2;
inline constexpr int PFN_LCLETTER = 3;
inline constexpr int PFN_UCLETTER = 4;
inline constexpr int PFN_LCROMAN = 5;
inline constexpr int PFN_UCROMAN = 6;

// Streams, searches and text exchange.
inline constexpr std::uint32_t SF_TEXT = 0x1;
inline constexpr std::uint32_t SF_RTF = 0x2;
inline constexpr std::uint32_t SF_UNICODE = 0x10;
inline constexpr std::uint32_t SFF_SELECTION = 0x8000;
// FR_ flags are bits and combine, for example FR_DOWN | FR_MATCHCASE is 0x5.
inline constexpr std::uint32_t FR_DOWN = 0x1;
inline constexpr std::uint32_t FR_WHOLEWORD = 0x2;
inline constexpr std::uint32_t FR_MATCHCASE = 0x4;
inline constexpr std::uint32_t GTL_USECRLF = 0x1;
inline constexpr std::uint32_t GTL_PRECISE = 0x2;
inline constexpr std::uint32_t GTL_NUMBYTES = 0x10;
inline constexpr std::uint32_t ST_KEEPUNDO = 0x1;
inline constexpr std::uint32_t ST_SELECTION = 0x2;
// This is the SetTextEx and GetTextLengthEx code page that selects UTF-16; any other value means
// UTF-8.
inline constexpr std::uint32_t kCodePageUtf16 = 1200;

// Results.
inline constexpr std::int32_t S_OK = 0;
// Failure codes have the high bit set, so as int32 they are negative and success values are not.
inline constexpr std::int32_t S_FALSE = 1;
// The cast turns the unsigned literal into the negative int32 with the same bits.
inline constexpr std::int32_t E_FAIL = std::int32_t(0x80004005u);
inline constexpr std::int32_t E_INVALIDARG = std::int32_t(0x80070057u);

// Coordinates are signed 32-bit values; a default Rect is empty at the origin.
struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct Size {
    std::int32_t cx = 0, cy = 0;
};

struct CharRange {
    // cpMin and cpMax are character positions in the text, held as int32 as in the host's record.
    std::int32_t cpMin = 0;
    std::int32_t cpMax = 0;
};

// 92 bytes, as the Edit builds it.
struct CharFormat {
    // Set to the record's own size when constructed, so a receiver can check which layout it was
    // given.
    std::uint32_t cbSize = sizeof(CharFormat);
    std::uint32_t dwMask = 0;
    std::uint32_t dwEffects = 0;
    std::int32_t yHeight = 0;       // twips
    std::int32_t yOffset = 0;       // twips, positive raises
    std::uint32_t crTextColor = 0;  // 0x00BBGGRR
    std::uint8_t bCharSet = 0;
    std::uint8_t bPitchAndFamily = 0;
    // Holds 32 UTF-16 units; the converters use at most 31 of them so a terminator always fits.
    char16_t szFaceName[32] = {};
};
// The fields before the name take 24 bytes, then 2 one-byte fields, then 64 bytes of name, which
// makes 90. Padding to 4-byte alignment gives 92.
static_assert(sizeof(CharFormat) == 92);

// 156 bytes.
struct ParaFormat {
    std::uint32_t cbSize = sizeof(ParaFormat);
    std::uint32_t dwMask = 0;
    std::uint16_t wNumbering = 0;
    std::uint16_t wReserved = 0;
    std::int32_t dxStartIndent = 0;  // twips
    std::int32_t dxRightIndent = 0;
    std::int32_t dxOffset = 0;
    std::uint16_t wAlignment = 0;
    std::int16_t cTabCount = 0;
    std::int32_t rgxTabs[32] = {};
};
// The fields take 28 bytes, with no gaps, and the 32 tabs add 128, making 156 with no padding.
static_assert(sizeof(ParaFormat) == 156);

// Answers 0 to go on; `transferred` is what was read from or written to `buffer`.
using EditStreamCallback = std::uint32_t (*)(std::uintptr_t cookie, std::uint8_t* buffer, std::int32_t count,
                                             std::int32_t* transferred);
// dwCookie is handed back unchanged as the callback's first argument, and dwError holds a result
// code.
struct EditStream {
    std::uintptr_t dwCookie = 0;
    std::uint32_t dwError = 0;
    EditStreamCallback pfnCallback = nullptr;
};

// lpstrText is a zero-terminated search string that the record does not own.
struct FindTextRecord {  // narrow text: the program's UTF-8
    CharRange chrg;
    const char* lpstrText = nullptr;
};
struct FindTextRecordW {
    CharRange chrg;
    const char16_t* lpstrText = nullptr;
};
// lpstrText is not const because the engine writes the range's UTF-16 text into the caller's
// buffer.
struct TextRangeRecord {
    CharRange chrg;
    char16_t* lpstrText = nullptr;
};
struct GetTextLengthEx {
    // flags holds the GTL_ bits and codepage chooses between UTF-16 (1200) and UTF-8.
    std::uint32_t flags = 0;
    std::uint32_t codepage = 0;
};
struct SetTextEx {
    std::uint32_t flags = 0;
    std::uint32_t codepage = 0;  // 1200: UTF-16; anything else: the program's UTF-8
};

// Data of EN_SELCHANGE and EN_LINK.
struct SelChange {
    CharRange chrg;
    std::uint16_t seltyp = 0;  // 0: empty selection (SEL_EMPTY), 1: text (SEL_TEXT)
};
struct EnLink {
    // msg, wParam and lParam have the shape of a window message; chrg gives the text range of the
    // link.
    std::uint32_t msg = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    CharRange chrg;
};

}  // namespace orvane::textengine
