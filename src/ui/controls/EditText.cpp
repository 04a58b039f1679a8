// The Edit's text operations: each one or two messages to the engine, the character and paragraph
// formats, RTF streamed in and out, and the binders of the three notifications.
#include <algorithm>
#include <cstring>

#include "platform/text/Encoding.h"
#include "platform/winsys/Constants.h"
#include "ui/controls/Edit.h"
#include "ui/core/ToolkitText.h"

namespace orvane {

namespace te = textengine;

namespace {

// Wraps the text engine's message interface for the Edit. Most methods send one or two messages
// through SendTextMessage and convert the control's narrow or UTF-16 strings, ARGB colours and
// format structs to and from the engine's records. RTF moves through StreamCallback, which shares
// streamBuffer_, streamPosition_, streamLength_ and streamDirection_ with SetRtf and GetRtf. Those
// members must be set before a stream message is sent, so only one stream per control can run at a
// time. The notification binders install a handler or, given an empty one, remove it. Output
// streaming starts with a buffer of this many bytes.
constexpr std::size_t kStreamOutStart = 4096;

// Swaps the red and blue bytes and drops alpha: 0xFF112233 becomes 0x00332211. FromColorRef
// reverses this and makes the result opaque.
std::uint32_t ToColorRef(gfx::Argb color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

gfx::Argb FromColorRef(std::uint32_t ref) {
    return 0xFF000000u | ((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF);
}

std::int32_t LowWord(std::intptr_t value) {
    return std::int32_t(value & 0xFFFF);
}

std::int32_t HighWord(std::intptr_t value) {
    return std::int32_t((value >> 16) & 0xFFFF);
}

}  // namespace

// Bold, italic, underline and strikeout are always in the mask, so style bits that are not set
// clear those effects. A zero size, offset or colour, or an empty face, leaves that property
// unchanged.
te::CharFormat BuildCharFormat(std::string_view face, std::int32_t size, std::int32_t style, gfx::Argb color,
                               std::int32_t offset) {
    te::CharFormat format;
    format.dwMask = te::CFM_BOLD | te::CFM_ITALIC | te::CFM_UNDERLINE | te::CFM_STRIKEOUT;
    format.dwEffects = std::uint32_t(style);
    if (size != 0) {
        format.dwMask |= te::CFM_SIZE;
        // Size is stored times 15, so 12 becomes 180; GetSelectionCharFormat divides by 15 again.
        format.yHeight = size * 15;
    }
    if (offset != 0) {
        format.dwMask |= te::CFM_OFFSET;
        format.yOffset = offset;
    }
    if (color != 0) {
        format.dwMask |= te::CFM_COLOR;
        format.crTextColor = ToColorRef(color);
    }
    if (!face.empty()) {
        format.dwMask |= te::CFM_FACE;
        const std::u16string wide = text::Utf8ToUtf16(face);
        // The face is cut to 31 UTF-16 units so the terminator still fits.
        const std::size_t n = std::min<std::size_t>(wide.size(), 31);
        std::copy_n(wide.data(), n, format.szFaceName);
        format.szFaceName[n] = u'\0';
    }
    return format;
}

// Only fields that are set (or non-zero numbering) enter the mask. Alignment 1 maps to centre, 2
// to right and any other value to left, the inverse of GetParaFormat.
te::ParaFormat BuildParaFormat(const EditParaFormat& given) {
    te::ParaFormat format;
    if (given.numbering != 0) {
        format.dwMask |= te::PFM_NUMBERING;
        format.wNumbering = std::uint16_t(given.numbering);
    }
    if (given.startIndent) {
        format.dwMask |= te::PFM_STARTINDENT;
        format.dxStartIndent = *given.startIndent;
    }
    if (given.rightIndent) {
        format.dwMask |= te::PFM_RIGHTINDENT;
        format.dxRightIndent = *given.rightIndent;
    }
    if (given.offset) {
        format.dwMask |= te::PFM_OFFSET;
        format.dxOffset = *given.offset;
    }
    if (given.alignment) {
        format.dwMask |= te::PFM_ALIGNMENT;
        format.wAlignment = *given.alignment == 1   ? te::PFA_CENTER
                            : *given.alignment == 2 ? te::PFA_RIGHT
                                                    : te::PFA_LEFT;
    }
    return format;
}

std::intptr_t Edit::AppendTextA(std::string_view text) {
    return AppendText(AnsiToWide(text));
}

std::intptr_t Edit::AppendText(std::u16string_view text) {
    // Uses the same selection call as AppendFormattedText with atEnd set. The owned copy supplies
    // the null terminator the engine reads to, and wParam 1 makes the replacement undoable.
    SetSelection(-2, -1);
    const std::u16string terminated(text);
    return SendTextMessage(te::EM_REPLACESEL, 1, reinterpret_cast<std::intptr_t>(terminated.c_str()));
}

std::int32_t Edit::TextLength() {
    // Asks for a precise length.
    te::GetTextLengthEx how{te::GTL_PRECISE, 0};
    std::intptr_t result = 0;
    SendTextMessage(te::EM_GETTEXTLENGTHEX, reinterpret_cast<std::uintptr_t>(&how), 0, &result);
    return std::int32_t(result);
}

std::string Edit::SelectedTextA() {
    return WideToAnsi(SelectedText());
}

std::u16string Edit::SelectedText() {
    const te::CharRange range = SelectionRange();
    const std::int32_t n = range.cpMax - range.cpMin;
    if (n <= 0) return {};
    // One extra unit holds the terminator. The copied count is clamped to the selection length, so
    // the result never includes it.
    std::u16string buffer(std::size_t(n) + 1, u'\0');
    std::intptr_t copied = 0;
    SendTextMessage(te::EM_GETSELTEXT, 0, reinterpret_cast<std::intptr_t>(buffer.data()), &copied);
    if (copied == 0) return {};
    buffer.resize(std::size_t(std::clamp<std::intptr_t>(copied, 0, n)));
    return buffer;
}

std::intptr_t Edit::AppendFormattedTextA(std::string_view text, const EditCharFormat& format, bool atEnd,
                                         bool undoable) {
    return AppendFormattedText(AnsiToWide(text), format, atEnd, undoable);
}

std::intptr_t Edit::AppendFormattedText(std::u16string_view text, const EditCharFormat& format, bool atEnd,
                                        bool undoable) {
    if (atEnd) SetSelection(-2, -1);
    SetSelectionCharFormat(format);
    const std::u16string terminated(text);
    return SendTextMessage(te::EM_REPLACESEL, undoable ? 1 : 0,
                           reinterpret_cast<std::intptr_t>(terminated.c_str()));
}

// The cookie is the control's handle, resolved back to the Edit. A missing control or negative
// count returns 1 and transfers nothing.
std::uint32_t Edit::StreamCallback(std::uintptr_t cookie, std::uint8_t* buffer, std::int32_t count,
                                   std::int32_t* transferred) {
    auto* edit = dynamic_cast<Edit*>(UiControl::FromHandle(ControlHandle::FromParam(std::intptr_t(cookie))));
    if (!edit || count < 0) {
        if (transferred) *transferred = 0;
        return 1;
    }
    // Direction 1 reads from streamBuffer_ into the engine, at most the bytes left before
    // streamLength_, and reports 0 transferred at the end.
    if (edit->streamDirection_ == 1) {
        const std::int32_t n = std::min(count, edit->streamLength_ - edit->streamPosition_);
        if (n > 0 && buffer)
            std::memcpy(buffer, edit->streamBuffer_.data() + edit->streamPosition_, std::size_t(n));
        edit->streamPosition_ += std::max(n, 0);
        if (transferred) *transferred = std::max(n, 0);
        return 0;
    }
    // Output appends at streamPosition_. When the total outgrows the buffer, the buffer becomes
    // twice that total: 4096 bytes followed by a total of 5000 resizes it to 10000.
    edit->streamLength_ += count;
    if (edit->streamBuffer_.size() < std::size_t(edit->streamLength_))
        edit->streamBuffer_.resize(std::size_t(edit->streamLength_) * 2, 0);
    if (count > 0 && buffer)
        std::memcpy(edit->streamBuffer_.data() + edit->streamPosition_, buffer, std::size_t(count));
    edit->streamPosition_ += count;
    if (transferred) *transferred = count;
    return 0;
}

std::intptr_t Edit::SetRtf(std::span<const std::uint8_t> rtf) {
    streamDirection_ = 1;
    streamPosition_ = 0;
    // The RTF is copied into the shared buffer that StreamCallback reads in direction 1, and the
    // buffer is released once streaming finishes.
    streamBuffer_.assign(rtf.begin(), rtf.end());
    streamLength_ = std::int32_t(streamBuffer_.size());
    te::EditStream stream{std::uintptr_t(GetHandle().ToParam()), 0, &Edit::StreamCallback};
    std::intptr_t result = 0;
    SendTextMessage(te::EM_STREAMIN, te::SF_RTF, reinterpret_cast<std::intptr_t>(&stream), &result);
    streamBuffer_.clear();
    return result;
}

std::vector<std::uint8_t> Edit::GetRtf() {
    streamDirection_ = 0;
    streamBuffer_.assign(kStreamOutStart, 0);
    streamPosition_ = streamLength_ = 0;
    te::EditStream stream{std::uintptr_t(GetHandle().ToParam()), 0, &Edit::StreamCallback};
    // GetRtf returns bytes only if the engine reports no stream error; their count is the write
    // position, capped at the buffer size.
    SendTextMessage(te::EM_STREAMOUT, te::SF_RTF, reinterpret_cast<std::intptr_t>(&stream));
    std::vector<std::uint8_t> answer;
    if (stream.dwError == 0)
        answer.assign(streamBuffer_.begin(),
                      streamBuffer_.begin() +
                          std::min<std::size_t>(std::size_t(streamPosition_), streamBuffer_.size()));
    streamBuffer_.clear();
    return answer;
}

std::int32_t Edit::FindText(std::string_view text, std::int32_t start, bool matchCase, bool wholeWord) {
    const std::string terminated(text);
    // The range {start, -1} searches forward from start to the end of the text. A failed send
    // gives -1.
    te::FindTextRecord find{{start, -1}, terminated.c_str()};
    std::uint32_t flags = te::FR_DOWN;
    if (matchCase) flags |= te::FR_MATCHCASE;
    if (wholeWord) flags |= te::FR_WHOLEWORD;
    std::intptr_t result = -1;
    if (SendTextMessage(te::EM_FINDTEXT, flags, reinterpret_cast<std::intptr_t>(&find), &result) < 0)
        return -1;
    return std::int32_t(result);
}

void Edit::SetDefaultCharFormat(const EditCharFormat& format) {
    defaultCharFormat_ = BuildCharFormat(format.face, format.size, format.style, format.color, format.offset);
    // Sends the char-format-changed bit so the engine picks up the new default format.
    OnPropertyBitsChange(te::TXTBIT_CHARFORMATCHANGE, te::TXTBIT_CHARFORMATCHANGE);
}

void Edit::SetDefaultParaFormat(const EditParaFormat& format) {
    defaultParaFormat_ = BuildParaFormat(format);
    OnPropertyBitsChange(te::TXTBIT_PARAFORMATCHANGE, te::TXTBIT_PARAFORMATCHANGE);
}

EditCharFormat Edit::GetSelectionCharFormat() {
    te::CharFormat format;
    if (SendTextMessage(te::EM_GETCHARFORMAT, te::SCF_SELECTION, reinterpret_cast<std::intptr_t>(&format)) <
        0)
        return {};
    EditCharFormat answer;
    // The face ends at the first null or at the end of the array, whichever comes first. The
    // colour comes back opaque.
    const auto end = std::find(std::begin(format.szFaceName), std::end(format.szFaceName), u'\0');
    answer.face = WideToAnsi(std::u16string_view(format.szFaceName, std::size_t(end - format.szFaceName)));
    answer.size = format.yHeight / 15;
    answer.style = std::int32_t(format.dwEffects);
    answer.color = FromColorRef(format.crTextColor);
    answer.offset = format.yOffset;
    return answer;
}

bool Edit::SetSelectionCharFormat(const EditCharFormat& format) {
    te::CharFormat built =
        BuildCharFormat(format.face, format.size, format.style, format.color, format.offset);
    std::intptr_t result = 0;
    SendTextMessage(te::EM_SETCHARFORMAT, te::SCF_SELECTION, reinterpret_cast<std::intptr_t>(&built),
                    &result);
    return result != 0;
}

// Returns nothing when the engine reports failure. Alignment maps back to the control's codes: 2
// for right, 1 for centre, 0 otherwise.
std::optional<EditParaFormat> Edit::GetParaFormat() {
    te::ParaFormat format;
    format.dwMask = 0x2F;
    std::intptr_t result = 0;
    SendTextMessage(te::EM_GETPARAFORMAT, 0, reinterpret_cast<std::intptr_t>(&format), &result);
    if (result == 0) return std::nullopt;
    return EditParaFormat{.alignment = format.wAlignment == te::PFA_RIGHT    ? 2
                                       : format.wAlignment == te::PFA_CENTER ? 1
                                                                             : 0,
                          .startIndent = format.dxStartIndent,
                          .offset = format.dxOffset,
                          .rightIndent = format.dxRightIndent,
                          .numbering = format.wNumbering};
}

bool Edit::SetParaFormat(const EditParaFormat& format) {
    te::ParaFormat built = BuildParaFormat(format);
    std::intptr_t result = 0;
    SendTextMessage(te::EM_SETPARAFORMAT, 0, reinterpret_cast<std::intptr_t>(&built), &result);
    return result != 0;
}

std::string Edit::TextRangeA(std::int32_t start, std::int32_t end) {
    return WideToAnsi(TextRange(start, end));
}

std::u16string Edit::TextRange(std::int32_t start, std::int32_t end) {
    // An end of -1 means the end of the text.
    if (end == -1) end = TextLength();
    // A reversed or negative range has no text.
    if (start < 0 || end <= start) return {};
    // Sized for the range plus a terminator; the copied count is clamped to the range length.
    std::u16string buffer(std::size_t(end - start) + 1, u'\0');
    te::TextRangeRecord range{{start, end}, buffer.data()};
    std::intptr_t copied = 0;
    SendTextMessage(te::EM_GETTEXTRANGE, 0, reinterpret_cast<std::intptr_t>(&range), &copied);
    buffer.resize(std::size_t(std::clamp<std::intptr_t>(copied, 0, end - start)));
    return buffer;
}

void Edit::AutoUrlDetect(bool on) {
    SendTextMessage(te::EM_AUTOURLDETECT, on ? 1 : 0, 0);
}

std::intptr_t Edit::Cut() {
    return SendTextMessage(te::WM_CUT, 0, 0);
}
std::intptr_t Edit::Copy() {
    return SendTextMessage(te::WM_COPY, 0, 0);
}
std::intptr_t Edit::Paste() {
    return SendTextMessage(te::WM_PASTE, 0, 0);
}
std::intptr_t Edit::Clear() {
    return SendTextMessage(te::WM_CLEAR, 0, 0);
}

bool Edit::CanPaste() {
    std::intptr_t result = 0;
    SendTextMessage(te::EM_CANPASTE, 0, 0, &result);
    return result != 0;
}

std::intptr_t Edit::Undo() {
    return SendTextMessage(te::EM_UNDO, 0, 0);
}

bool Edit::CanUndo() {
    std::intptr_t result = 0;
    SendTextMessage(te::EM_CANUNDO, 0, 0, &result);
    return result != 0;
}

std::intptr_t Edit::SetUndoLimit(std::int32_t limit) {
    return SendTextMessage(te::EM_SETUNDOLIMIT, std::uintptr_t(limit), 0);
}
std::intptr_t Edit::EmptyUndoBuffer() {
    return SendTextMessage(te::EM_EMPTYUNDOBUFFER, 0, 0);
}
std::intptr_t Edit::Redo() {
    return SendTextMessage(te::EM_REDO, 0, 0);
}

bool Edit::LineScroll(std::int32_t lines) {
    std::intptr_t result = 0;
    // Zero lines is sent as one line.
    SendTextMessage(te::EM_LINESCROLL, 0, lines == 0 ? 1 : lines, &result);
    return result != 0;
}

Edit::ScrollResult Edit::Scroll(bool pageUp) {
    std::intptr_t result = 0;
    SendTextMessage(te::EM_SCROLL, pageUp ? te::SB_PAGEUP : te::SB_PAGEDOWN, 0, &result);
    // A non-zero high word means success. The low word is read as a signed 16-bit line count, so
    // 0x1FFFD gives true and -3.
    return {HighWord(result) != 0, std::int32_t(std::int16_t(LowWord(result)))};
}

std::int32_t Edit::LineCount() {
    std::intptr_t result = 0;
    SendTextMessage(te::EM_GETLINECOUNT, 0, 0, &result);
    return std::int32_t(result);
}

std::string Edit::LineText(std::int32_t line) {
    const std::int32_t length = LineLength(line);
    if (length <= 0) return {};
    std::u16string buffer(std::size_t(length) + 1, u'\0');
    // The first unit of the buffer carries its capacity, capped at 0xFFFF, which is where the
    // engine reads how much it may write.
    buffer[0] = char16_t(std::min<std::int32_t>(length + 1, 0xFFFF));
    std::intptr_t copied = 0;
    SendTextMessage(te::EM_GETLINE, std::uintptr_t(line), reinterpret_cast<std::intptr_t>(buffer.data()),
                    &copied);
    buffer.resize(std::size_t(std::clamp<std::intptr_t>(copied, 0, length)));
    return WideToAnsi(buffer);
}

std::int32_t Edit::LineLength(std::int32_t line) {
    std::intptr_t index = 0, length = 0;
    // Finds the line's first character index, then the length of the line that holds it.
    SendTextMessage(te::EM_LINEINDEX, std::uintptr_t(std::intptr_t(line)), 0, &index);
    SendTextMessage(te::EM_LINELENGTH, std::uintptr_t(index), 0, &length);
    return std::int32_t(length);
}

bool Edit::GetModified() {
    std::intptr_t result = 0;
    SendTextMessage(te::EM_GETMODIFY, 0, 0, &result);
    return result != 0;
}

std::intptr_t Edit::SetModified(bool on) {
    return SendTextMessage(te::EM_SETMODIFY, on ? 1 : 0, 0);
}

Edit::CaretPosition Edit::CaretColumn() {
    // The low word of the selection is its start. The column is that start minus the first index
    // of its line, so a start of 57 on a line that begins at 50 is column 7.
    const std::int32_t start = LowWord(SendMessage(te::EM_GETSEL));
    std::intptr_t line = 0, index = 0;
    SendTextMessage(te::EM_LINEFROMCHAR, std::uintptr_t(start), 0, &line);
    SendTextMessage(te::EM_LINEINDEX, std::uintptr_t(line), 0, &index);
    return {std::int32_t(line), start - std::int32_t(index)};
}

std::int32_t Edit::LineFromChar(std::int32_t character) {
    std::intptr_t result = 0;
    SendTextMessage(te::EM_LINEFROMCHAR, std::uintptr_t(std::intptr_t(character)), 0, &result);
    return std::int32_t(result);
}

std::int32_t Edit::FirstVisibleLine() {
    std::intptr_t result = 0;
    SendTextMessage(te::EM_GETFIRSTVISIBLELINE, 0, 0, &result);
    return std::int32_t(result);
}

te::CharRange Edit::SelectionRange() {
    te::CharRange range;
    SendTextMessage(te::EM_EXGETSEL, 0, reinterpret_cast<std::intptr_t>(&range));
    return range;
}

std::intptr_t Edit::ReplaceSelection(std::string_view text) {
    const std::string terminated(text);
    // Replaces only the current selection with the narrow text.
    te::SetTextEx how{te::ST_SELECTION, 0};
    return SendTextMessage(te::EM_SETTEXTEX, reinterpret_cast<std::uintptr_t>(&how),
                           reinterpret_cast<std::intptr_t>(terminated.c_str()));
}

void Edit::OnTextChanged(NotifyHandler handler) {
    // An empty handler unbinds the event.
    BindEvent(UIN_EDIT_CHANGE, handler ? Adapt(ElementHandler(std::move(handler))) : EventHandler{});
}

void Edit::OnSelectionChanged(NotifyHandler handler) {
    BindEvent(UIN_EDIT_SELCHANGE, handler ? Adapt(ElementHandler(std::move(handler))) : EventHandler{});
}

void Edit::OnLinkClicked(LinkHandler handler) {
    if (!handler) {
        BindEvent(UIN_EDIT_LINK, {});
        return;
    }
    // Arguments the event does not supply are passed as 0, so the handler always gets six values.
    BindEvent(UIN_EDIT_LINK, [handler = std::move(handler)](EventArgs args) -> std::intptr_t {
        auto at = [&](std::size_t i) { return i < args.size() ? args[i] : 0; };
        return handler(at(0), std::uint32_t(at(1)), std::uintptr_t(at(2)), at(3), std::int32_t(at(4)),
                       std::int32_t(at(5)));
    });
}

}  // namespace orvane
