// Character and paragraph formats, streams and search.
#include <algorithm>
#include <cstring>

#include "runtime/textengine/FormatConvert.h"
#include "runtime/textengine/IcuLibrary.h"
#include "runtime/textengine/Rtf.h"
#include "runtime/textengine/TextCodec.h"
#include "runtime/textengine/TextServices.h"
#include "runtime/textengine/WordBreaks.h"

namespace orvane::textengine {
namespace {

// Carries out the format, stream and search messages against the document, its view and the
// selection. The format setters change styles in the document, re-lay the affected paragraphs and
// mark a dirty band; in plain text they change the single default format and restyle everything
// instead. The getters report one style plus a mask whose bits are cleared where the selected runs
// or paragraphs disagree. StreamIn gathers every callback chunk before parsing and replacing text,
// StreamOut serialises first and then feeds the callback chunk by chunk, and Find scans the text
// with optional case folding and whole-word checks.
constexpr std::size_t kMaxStreamBytes = std::size_t(64) << 20;
constexpr std::int32_t kStreamChunk = 4096;
// Put in dwError when stream input would pass kMaxStreamBytes (64 << 20, that is 67108864 bytes).
constexpr std::uint32_t kStreamTooLong = 0x8007000E;  // out of memory

// A null pointer or a cbSize smaller than CharFormat is refused; a larger cbSize is accepted.
bool ValidCharFormat(const CharFormat* f) {
    return f && f->cbSize >= sizeof(CharFormat);
}

// Clears the mask bits of the members in which `other` differs from `first`.
std::uint32_t SameMembers(const RunStyle& first, const RunStyle& other, std::uint32_t mask) {
    if (first.face != other.face) mask &= ~CFM_FACE;
    if (first.height != other.height) mask &= ~CFM_SIZE;
    if (first.offset != other.offset) mask &= ~CFM_OFFSET;
    // Colour counts as differing also when only the auto-colour effect differs.
    if (first.color != other.color || ((first.effects ^ other.effects) & CFE_AUTOCOLOR)) mask &= ~CFM_COLOR;
    // Each effect bit that differs between the two clears the mask bit at the same position, so
    // this relies on effect and mask bits sharing positions.
    mask &= ~((first.effects ^ other.effects) & CFM_EFFECTS);
    return mask;
}

// Surrogate halves pass through unchanged; every other unit goes through FoldCase.
char32_t Fold(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF ? c : FoldCase(c);
}

}  // namespace

// Returns 1 when the format was applied and 0 when the structure is refused.
std::intptr_t TextServices::SetCharFormat(std::uint32_t which, const CharFormat* format) {
    if (!ValidCharFormat(format)) return 0;
    bool rich = Is(TXTBIT_RICHTEXT);
    if (which == SCF_DEFAULT || !rich) {
        // Plain text has one format: every change is a change of it.
        RunStyle old = defaultStyle_;
        defaultStyle_ = ApplyCharFormat(defaultStyle_, *format);
        // SCF_DEFAULT in rich text restyles only runs equal to the old default, so text formatted
        // otherwise keeps its look.
        if (rich) {
            doc_.ChangeStyles(0, doc_.Length(), [&](RunStyle& s) {
                if (s == old) s = defaultStyle_;
            });
        } else {
            doc_.Restyle(defaultStyle_, defaultPara_);
        }
        // In plain text the insertion style always follows the default, as there is only one
        // format.
        insertStyle_ = rich ? ApplyCharFormat(insertStyle_, *format) : defaultStyle_;
        RebuildView();
        caretIntoView_ = true;
        return 1;
    }
    std::int32_t from = which & SCF_ALL ? 0 : sel_.Min();
    std::int32_t to = which & SCF_ALL ? doc_.Length() : sel_.Max();
    // SCF_WORD with an empty selection widens the range to the word around the caret; an empty
    // document skips this.
    if (which & SCF_WORD && from == to && doc_.Length() > 0) {
        CharRange word = WordAround(doc_.Text(), from);
        from = word.cpMin;
        to = word.cpMax;
    }
    // An empty range changes only the style of the next typed text: no relayout and modified_
    // stays as it was.
    if (from == to) {
        insertStyle_ = ApplyCharFormat(insertStyle_, *format);
        return 1;
    }
    doc_.ChangeStyles(from, to - from, [&](RunStyle& s) { s = ApplyCharFormat(s, *format); });
    int first = doc_.ParagraphOf(from), last = doc_.ParagraphOf(to);
    int oldHeight = view_->ContentHeight();
    view_->Splice(doc_, Config(), {first, last - first + 1, last - first + 1});
    // A changed content height moves everything below, so the band's end is then given as -1
    // rather than last.
    DirtyContent(view_->ParagraphBand(first, view_->ContentHeight() != oldHeight ? -1 : last));
    // SCF_ALL also updates the insertion style so text typed afterwards matches the rest.
    if (which & SCF_ALL) insertStyle_ = ApplyCharFormat(insertStyle_, *format);
    modified_ = true;
    caretIntoView_ = true;
    return 1;
}

// The returned value is the same mask written to dwMask; the caller's cbSize is written back
// unchanged.
std::intptr_t TextServices::GetCharFormat(std::uint32_t which, CharFormat* format) const {
    if (!ValidCharFormat(format)) return 0;
    std::uint32_t size = format->cbSize;
    RunStyle style = defaultStyle_;
    std::uint32_t mask = CFM_ALL;
    if (which != SCF_DEFAULT && Is(TXTBIT_RICHTEXT)) {
        if (sel_.Empty()) {
            style = insertStyle_;
        } else {
            std::int32_t at = 0;
            bool first = true;
            for (const Run& run : doc_.Runs()) {
                // A run counts when it overlaps [Min, Max). Example: runs of 3 and 4 units with
                // selection 2..5 both overlap, so their differing members clear mask bits.
                if (at + run.length > sel_.Min() && at < sel_.Max()) {
                    if (first)
                        style = run.style;
                    else
                        mask = SameMembers(style, run.style, mask);
                    first = false;
                }
                at += run.length;
                // Runs are in document order, so none after this point can overlap.
                if (at >= sel_.Max()) break;
            }
        }
    }
    CharFormat out = ToCharFormat(style);
    out.cbSize = size;
    out.dwMask = mask;
    std::memcpy(format, &out, sizeof out);
    return std::intptr_t(mask);
}

std::intptr_t TextServices::SetParaFormat(const ParaFormat* format) {
    if (!format || format->cbSize < sizeof(ParaFormat)) return 0;
    int first = 0, last = doc_.ParagraphCount() - 1;
    if (Is(TXTBIT_RICHTEXT)) {
        first = doc_.ParagraphOf(sel_.Min());
        last = doc_.ParagraphOf(sel_.Max());
    } else {
        defaultPara_ = ApplyParaFormat(defaultPara_, *format);
    }
    // In plain text every paragraph takes the format, and defaultPara_ was updated above so later
    // text matches.
    doc_.ChangeParas(first, last, [&](ParaStyle& p) { p = ApplyParaFormat(p, *format); });
    int oldHeight = view_->ContentHeight();
    view_->Splice(doc_, Config(), {first, last - first + 1, last - first + 1});
    DirtyContent(view_->ParagraphBand(first, view_->ContentHeight() != oldHeight ? -1 : last));
    // Paragraph changes in plain text leave modified_ as it was.
    modified_ = modified_ || Is(TXTBIT_RICHTEXT);
    caretIntoView_ = true;
    return 1;
}

std::intptr_t TextServices::GetParaFormat(ParaFormat* format) const {
    if (!format || format->cbSize < sizeof(ParaFormat)) return 0;
    std::uint32_t size = format->cbSize;
    ParaStyle style = defaultPara_;
    std::uint32_t mask = PFM_ALL;
    if (Is(TXTBIT_RICHTEXT)) {
        int first = doc_.ParagraphOf(sel_.Min()), last = doc_.ParagraphOf(sel_.Max());
        style = doc_.Para(first);
        // Each later paragraph is compared with the first; only these five members can clear bits,
        // the rest of PFM_ALL stays set.
        for (int p = first + 1; p <= last; ++p) {
            const ParaStyle& o = doc_.Para(p);
            if (o.startIndent != style.startIndent) mask &= ~PFM_STARTINDENT;
            if (o.rightIndent != style.rightIndent) mask &= ~PFM_RIGHTINDENT;
            if (o.offset != style.offset) mask &= ~PFM_OFFSET;
            if (o.alignment != style.alignment) mask &= ~PFM_ALIGNMENT;
            if (o.numbering != style.numbering) mask &= ~PFM_NUMBERING;
        }
    }
    ParaFormat out = ToParaFormat(style);
    out.cbSize = size;
    out.dwMask = mask;
    std::memcpy(format, &out, sizeof out);
    return std::intptr_t(mask);
}

// Returns the number of UTF-16 units placed in the document, or 0 with dwError set when the
// callback fails or the input is too long; in both failure cases the document is left untouched.
std::intptr_t TextServices::StreamIn(std::uint32_t flags, EditStream* stream) {
    if (!stream || !stream->pfnCallback) return 0;
    std::string bytes;
    std::vector<std::uint8_t> chunk(kStreamChunk);
    stream->dwError = 0;
    for (;;) {
        std::int32_t got = 0;
        std::uint32_t error = stream->pfnCallback(stream->dwCookie, chunk.data(), kStreamChunk, &got);
        if (error != 0) {
            stream->dwError = error;
            return 0;
        }
        // A read of zero or fewer bytes ends the input.
        if (got <= 0) break;
        // A callback that reports more than it was given is held to the chunk size.
        got = std::min(got, kStreamChunk);
        if (bytes.size() + std::size_t(got) > kMaxStreamBytes) {
            stream->dwError = kStreamTooLong;
            return 0;
        }
        bytes.append(reinterpret_cast<const char*>(chunk.data()), std::size_t(got));
    }

    bool rich = Is(TXTBIT_RICHTEXT);
    bool selection = (flags & SFF_SELECTION) != 0;
    // Inserting into a rich selection takes the insertion style as the base of plain text.
    RunStyle base = selection && rich ? insertStyle_ : defaultStyle_;
    ParaStyle basePara = defaultPara_;
    Fragment fragment;
    ParaStyle lastPara = basePara;
    RtfText rtf;
    if (flags & SF_RTF) rtf = ReadRtf(bytes, base, basePara);
    // The bytes are read as text whenever rtf.ok is false, which includes a failed RTF parse.
    if (rtf.ok) {
        fragment = std::move(rtf.fragment);
        lastPara = rtf.lastParagraph;
        // A plain-text control keeps the RTF's text but none of its formatting.
        if (!rich) {
            fragment = Fragment::Plain(std::move(fragment.text), defaultStyle_, defaultPara_);
            lastPara = defaultPara_;
        }
    } else {
        std::u16string text;
        if (flags & SF_UNICODE) {
            // The bytes are taken as UTF-16 units in native order; an odd last byte is dropped, so
            // 5 bytes give 2 units.
            text.resize(bytes.size() / 2);
            std::memcpy(text.data(), bytes.data(), text.size() * 2);
        } else {
            text = FromUtf8(bytes);
        }
        fragment = Fragment::Plain(NormalizeBreaks(text, false), base, basePara);
    }
    if (!Is(TXTBIT_MULTILINE)) {
        // A single line keeps what stands before the first paragraph mark.
        std::size_t mark = fragment.text.find(u'\r');
        // Example: "ab\rcd" keeps "ab", and the runs are clipped to cover just those 2 units.
        if (mark != std::u16string::npos) {
            Fragment cut;
            cut.text = fragment.text.substr(0, mark);
            std::int32_t left = std::int32_t(mark);
            for (const Run& r : fragment.runs) {
                if (left <= 0) break;
                cut.runs.push_back({std::min(left, r.length), r.style});
                left -= r.length;
            }
            fragment = std::move(cut);
        }
    }
    std::intptr_t read = std::intptr_t(fragment.text.size());
    if (selection) {
        Replace(sel_.Min(), sel_.Max() - sel_.Min(), fragment, UndoKind::kOther, true);
        undo_.Seal();
    } else {
        // Loading the whole text is not undoable and resets modified_, selection and scrolling,
        // with a full repaint.
        Replace(0, doc_.Length(), fragment, UndoKind::kOther, false);
        if (rich) {
            int last = doc_.ParagraphCount() - 1;
            // The document's last paragraph takes the RTF's final paragraph format, and only that
            // paragraph is re-laid.
            doc_.ChangeParas(last, last, [&](ParaStyle& p) { p = lastPara; });
            view_->Splice(doc_, Config(), {last, 1, 1});
        }
        modified_ = false;
        SetSelection(0, 0);
        scrollX_ = scrollY_ = 0;
        DirtyAll();
    }
    return read;
}

// Returns the count of bytes the callback accepted, which is short of the whole when it fails or
// stops.
std::intptr_t TextServices::StreamOut(std::uint32_t flags, EditStream* stream) {
    if (!stream || !stream->pfnCallback) return 0;
    bool selection = (flags & SFF_SELECTION) != 0;
    std::int32_t from = selection ? sel_.Min() : 0, to = selection ? sel_.Max() : doc_.Length();
    std::string bytes;
    if (flags & SF_RTF) {
        Fragment f = doc_.Copy(from, to - from);
        if (!Is(TXTBIT_RICHTEXT)) f = Fragment::Plain(std::move(f.text), defaultStyle_, defaultPara_);
        // RTF from a plain control carries the default character and paragraph formats.
        ParaStyle last = Is(TXTBIT_RICHTEXT) ? doc_.Para(doc_.ParagraphOf(to)) : defaultPara_;
        bytes = WriteRtf(f, last);
    } else {
        // Breaks are written as CR LF; SF_UNICODE then sends the UTF-16 units as native-order
        // bytes.
        std::u16string text = WithCrLf(std::u16string_view(doc_.Text()).substr(from, to - from));
        if (flags & SF_UNICODE) {
            bytes.assign(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        } else {
            bytes = ToUtf8(text);
        }
    }
    stream->dwError = 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::int32_t count = std::int32_t(std::min<std::size_t>(kStreamChunk, bytes.size() - done));
        std::int32_t written = 0;
        std::uint32_t error = stream->pfnCallback(
            stream->dwCookie, reinterpret_cast<std::uint8_t*>(bytes.data() + done), count, &written);
        if (error != 0) {
            stream->dwError = error;
            break;
        }
        // Zero written ends the stream; a short write resumes where it stopped. Example: 10000
        // bytes go out as 4096, 4096 and 1808.
        if (written <= 0) break;
        done += std::size_t(std::min(written, count));
    }
    return std::intptr_t(done);
}

// Returns the position where the match starts, or -1.
std::intptr_t TextServices::Find(std::uint32_t flags, CharRange range, std::u16string_view what) const {
    std::u16string pattern = NormalizeBreaks(what, false);
    std::int32_t n = std::int32_t(pattern.size());
    const std::u16string& text = doc_.Text();
    std::int32_t length = doc_.Length();
    // An empty pattern, or one longer than the document, never matches.
    if (n == 0 || n > length) return -1;
    bool matchCase = flags & FR_MATCHCASE;
    auto matchesAt = [&](std::int32_t at) {
        for (std::int32_t i = 0; i < n; ++i) {
            char16_t a = text[at + i], b = pattern[i];
            if (a != b && (matchCase || Fold(a) != Fold(b))) return false;
        }
        // A whole-word match must stay inside one paragraph, with word boundaries at both of its
        // ends.
        if (flags & FR_WHOLEWORD) {
            int paragraph = doc_.ParagraphOf(at);
            std::int32_t start = doc_.ParagraphStart(paragraph);
            std::int32_t end = doc_.ParagraphEnd(paragraph);
            if (at + n > end) return false;
            std::u16string_view para(text.data() + start, std::size_t(end - start));
            return IsWordBoundary(para, at - start) && IsWordBoundary(para, at + n - start);
        }
        return true;
    };
    std::int32_t from = std::clamp(range.cpMin, 0, length);
    if (flags & FR_DOWN) {
        // A negative cpMax searches to the end; a match must lie wholly in [from, to).
        std::int32_t to = range.cpMax < 0 ? length : std::min(range.cpMax, length);
        for (std::int32_t at = from; at + n <= to; ++at) {
            if (matchesAt(at)) return at;
        }
    } else {
        // Upward: from cpMin back to cpMax.
        std::int32_t lowest = range.cpMax < 0 ? 0 : std::min(range.cpMax, length);
        // The match must end at or before cpMin. Example: length 10, pattern 3, cpMin 8, cpMax 2:
        // at starts at 7, which is skipped since 7 + 3 > 8, then 6 is tried down to 2.
        for (std::int32_t at = std::min(from, length - n); at >= lowest; --at) {
            if (at + n <= from && matchesAt(at)) return at;
        }
    }
    return -1;
}

}  // namespace orvane::textengine
