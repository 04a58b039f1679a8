/*
 * Reads RTF bytes into a Fragment of text, style runs and per-paragraph styles, and writes a
 * Fragment back out as RTF. Reader makes a single pass over the input: braces push and pop a
 * GroupState copy of the current destination and styles, and control words change that state or
 * produce characters. Char then sends each character, according to the destination, into the
 * fragment, the font table or the colour table. Font and colour tables are filled as they are read
 * and looked up by later \f and \cf words, so a table has to come before its uses. WriteRtf builds
 * its own tables from the runs, then writes each run after a full \plain reset and starts a \pard
 * block after every paragraph mark.
 */
#include "runtime/textengine/Rtf.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/textengine/Records.h"
#include "runtime/textengine/TextCodec.h"

namespace orvane::textengine {
namespace {

// Says where the characters of the current group go: kText into the fragment, the two font kinds
// into fonts_, kColorTable into colors_, and kNumbering and kSkip nowhere.
enum class Destination { kText, kFontTable, kFontEntry, kColorTable, kNumbering, kSkip };

// Everything a brace saves and restores. The indents are kept in RTF's \li and \fi terms and are
// turned into ParaStyle only by Finished.
struct GroupState {
    Destination destination = Destination::kText;
    RunStyle style;
    ParaStyle para;
    std::int32_t leftIndent = 0;
    std::int32_t firstIndent = 0;
    int unicodeSkip = 1;
    int fontCodePage = 0;  // 0: the document's
};

struct Font {
    std::u16string face;
    int codePage = 0;
};

// Unlisted charsets map to 0, which CodePage treats as the document's code page. 134, the charset
// WriteRtf declares for every font, maps to 936, the code page it declares with \ansicpg.
int CodePageOfCharset(int charset) {
    switch (charset) {
        case 134:
            return 936;
        case 128:
            return 932;
        case 129:
            return 949;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return 0;
    }
}

bool IsSkippedDestination(std::string_view word) {
    // Sorted, for a binary search: every control word of a document is looked up here.
    static constexpr std::string_view kSkipped[] = {
        "annotation",   "colorschememapping", "datastore", "filetbl", "fldinst", "footer",  "footerl",
        "footerr",      "footnote",           "generator", "header",  "headerl", "headerr", "info",
        "latentstyles", "listoverridetable",  "listtable", "object",  "pict",    "pntext",  "revtbl",
        "rsidtbl",      "stylesheet",         "themedata", "xmlnstbl"};
    // The array must stay in byte order, or entries placed out of order fail to match without any
    // error.
    return std::binary_search(std::begin(kSkipped), std::end(kSkipped), word);
}

class Reader {
  public:
    Reader(std::string_view in, const RunStyle& base, const ParaStyle& basePara, const RtfLimits& limits)
        : in_(in), base_(base), basePara_(basePara), limits_(limits) {}

    RtfText Read() {
        RtfText out;
        // Input that does not start with {\rtf gives an empty result with ok left false.
        if (in_.substr(0, 5) != "{\\rtf") return out;
        out.ok = true;
        GroupState top;
        top.style = base_;
        top.para = basePara_;
        state_ = top;
        // The loop stops at the end of the input or once Emit has reached maxUnits.
        while (pos_ < in_.size() && !full_) {
            unsigned char c = static_cast<unsigned char>(in_[pos_]);
            if (c == '{') {
                ++pos_;
                // Pending bytes are decoded before the group changes, because the group after the
                // brace may select a font with another code page.
                Flush();
                styleMayChange_ = true;
                // The document's own opening brace takes stack_[0]. With maxDepth 2, the third
                // nested brace is only counted in overflow_, and its closing brace just takes one
                // off the count.
                if (int(stack_.size()) < limits_.maxDepth) {
                    stack_.push_back(state_);
                } else {
                    ++overflow_;  // too deep: the group's words still apply, its end restores nothing
                }
            } else if (c == '}') {
                ++pos_;
                Flush();
                styleMayChange_ = true;
                EndGroupDestination();
                if (overflow_ > 0) {
                    --overflow_;
                } else if (stack_.size() == 1) {
                    break;  // the document's group is closed; its last paragraph keeps its style
                } else if (!stack_.empty()) {
                    // A numbering group numbers the paragraph it stands in.
                    bool numbering = state_.destination == Destination::kNumbering &&
                                     stack_.back().destination == Destination::kText;
                    state_ = stack_.back();
                    stack_.pop_back();
                    // The number is applied to the restored state, which is the paragraph's own
                    // text group.
                    if (numbering && numbering_ != 0) state_.para.numbering = numbering_;
                } else {
                    break;
                }
            } else if (c == '\\') {
                ++pos_;
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks are layout in RTF and produce no text; a paragraph mark comes
                // only from \par or a backslash followed by a break.
                ++pos_;
            } else {
                ++pos_;
                if (skipCount_ > 0) {
                    --skipCount_;
                    continue;
                }
                // High bytes are collected so that multi-byte sequences reach FromCodePage whole.
                // An ASCII character first flushes them and is then emitted directly.
                if (c >= 0x80) {
                    pending_.push_back(char(c));
                } else {
                    Flush();
                    Char(char16_t(c));
                }
            }
        }
        Flush();
        out.fragment = std::move(fragment_);
        // The last paragraph has no \r mark of its own, so its style is returned separately.
        out.lastParagraph = Finished(state_);
        return out;
    }

  private:
    // Turns RTF indents into ParaStyle: \li720\fi-360 gives startIndent 360 (720 - 360) and offset
    // 360.
    static ParaStyle Finished(const GroupState& s) {
        ParaStyle p = s.para;
        p.startIndent = s.leftIndent + s.firstIndent;
        p.offset = -s.firstIndent;
        return p;
    }

    // A font's code page overrides the document's; the document's comes from \ansicpg and is 1252
    // until then.
    int CodePage() const { return state_.fontCodePage ? state_.fontCodePage : codePage_; }

    // Bytes of \'hh escapes and raw high bytes wait here until something else comes, so that a
    // double-byte character split over two escapes reads as one.
    void Flush() {
        if (pending_.empty()) return;
        std::string bytes;
        bytes.swap(pending_);
        // The bytes are decoded with the code page in force at the time of the flush, not when
        // they were read.
        for (char16_t c : FromCodePage(bytes, CodePage())) Char(c);
    }

    void Char(char16_t c) {
        switch (state_.destination) {
            case Destination::kText:
                Emit(std::u16string_view(&c, 1));
                break;
            case Destination::kFontTable:
            case Destination::kFontEntry:
                if (c == u';') {
                    fontName_ = false;
                } else if (fontName_ && currentFont_ >= 0 && fonts_[currentFont_].face.size() < 64) {
                    fonts_[currentFont_].face.push_back(c);
                }
                break;
            case Destination::kColorTable:
                if (c == u';') {
                    // Each ';' closes an entry. An entry with no \red, \green or \blue becomes
                    // kAuto, which is how the usual empty first entry makes index 0 automatic.
                    // Entries past maxTableEntries are dropped.
                    if (int(colors_.size()) < limits_.maxTableEntries)
                        colors_.push_back(colorSet_ ? color_ : kAuto);
                    color_ = 0;
                    colorSet_ = false;
                }
                break;
            case Destination::kNumbering:
            case Destination::kSkip:
                break;
        }
    }

    void Emit(std::u16string_view text) {
        if (full_) return;
        // A piece that would go past maxUnits is dropped whole and ends the read; text already
        // emitted stays.
        if (fragment_.text.size() + text.size() > limits_.maxUnits) {
            full_ = true;
            return;
        }
        for (char16_t c : text) {
            fragment_.text.push_back(c);
            // Each paragraph mark records the paragraph style in force when it is emitted, so
            // marks[k] belongs to the paragraph ending at the k-th \r.
            if (c == u'\r') fragment_.marks.push_back(Finished(state_));
        }
        // Styles are compared only after something that may have changed them, not per character.
        if (!fragment_.runs.empty() && (!styleMayChange_ || fragment_.runs.back().style == state_.style)) {
            fragment_.runs.back().length += std::int32_t(text.size());
        } else {
            fragment_.runs.push_back({std::int32_t(text.size()), state_.style});
        }
        styleMayChange_ = false;
    }

    void EndGroupDestination() {
        // Closing a font entry ends its name even when no ';' came.
        if (state_.destination == Destination::kFontEntry) fontName_ = false;
    }

    void ControlWord() {
        if (pos_ >= in_.size()) return;
        unsigned char c = static_cast<unsigned char>(in_[pos_]);
        // A non-letter after the backslash is a control symbol rather than a word.
        if (!std::isalpha(c)) {
            ++pos_;
            Symbol(char(c));
            return;
        }
        std::string word;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) {
            // Letters beyond 32 are still consumed but not kept, so an overlong word matches
            // nothing.
            if (word.size() < 32) word.push_back(in_[pos_]);
            ++pos_;
        }
        bool hasValue = false, negative = false;
        long long value = 0;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
            // Only the first ten digits count: \fs99999999999 reads as 9999999999, which the clamp
            // below lowers to INT32_MAX.
            if (digits < 10) value = value * 10 + (in_[pos_] - '0');
            ++digits;
            hasValue = true;
            ++pos_;
        }
        // A single space ends the word and is part of it; any further spaces are text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        value = std::clamp<long long>(negative ? -value : value, INT32_MIN, INT32_MAX);
        Word(word, hasValue, std::int32_t(value));
    }

    void Symbol(char c) {
        if (c == '\'') {
            // \' needs two hex digits. Without them the \' is dropped and the characters that
            // follow are read as text.
            if (pos_ + 2 <= in_.size()) {
                int hi = Hex(in_[pos_]), lo = Hex(in_[pos_ + 1]);
                if (hi >= 0 && lo >= 0) {
                    pos_ += 2;
                    if (skipCount_ > 0) {
                        --skipCount_;
                        return;
                    }
                    pending_.push_back(char(hi * 16 + lo));
                    return;
                }
            }
            return;
        }
        if (c == '*') {
            // Only state_ changes, so the destination ends with the group. \*\pn still reaches the
            // numbering branch, because that branch in Word does not look at the current
            // destination.
            state_.destination = Destination::kSkip;
            return;
        }
        // Any other control symbol also uses up one skip.
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        Flush();
        switch (c) {
            case '\\':
            case '{':
            case '}':
                Char(char16_t(c));
                break;
            case '~':
                Char(u'\u00A0');
                break;
            case '_':
                Char(u'\u2011');
                break;
            case '\r':
            case '\n':
                // A backslash followed by a line break is a paragraph mark.
                Char(u'\r');
                break;
            default:
                break;
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void Word(const std::string& w, bool hasValue, std::int32_t v) {
        if (w == "u") {
            Flush();
            skipCount_ = 0;
            Char(char16_t(v < 0 ? v + 65536 : v));
            skipCount_ = state_.unicodeSkip;
            return;
        }
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        Flush();
        // Any word may have changed the style, so the next Emit compares styles before joining
        // runs.
        styleMayChange_ = true;
        GroupState& s = state_;
        if (w == "par") {
            Char(u'\r');
        } else if (w == "line") {
            Char(u'\v');  // a new line inside the paragraph
        } else if (w == "tab") {
            Char(u'\t');
        } else if (w == "emdash") {
            Char(u'\u2014');
        } else if (w == "endash") {
            Char(u'\u2013');
        } else if (w == "lquote") {
            Char(u'\u2018');
        } else if (w == "rquote") {
            Char(u'\u2019');
        } else if (w == "ldblquote") {
            Char(u'\u201C');
        } else if (w == "rdblquote") {
            Char(u'\u201D');
        } else if (w == "bullet") {
            Char(u'\u2022');
        } else if (w == "uc") {
            s.unicodeSkip = std::clamp(v, 0, 8);
        } else if (w == "ansicpg") {
            codePage_ = v;
        } else if (w == "fonttbl") {
            s.destination = Destination::kFontTable;
        } else if (w == "colortbl") {
            s.destination = Destination::kColorTable;
            color_ = 0;
            colorSet_ = false;
        } else if (w == "f") {
            if (s.destination == Destination::kFontTable || s.destination == Destination::kFontEntry) {
                s.destination = Destination::kFontEntry;
                // Once maxTableEntries fonts exist, a new number leaves currentFont_ at -1, so its
                // name and \fcharset are ignored. Repeating an existing number resets that font.
                if (!fonts_.count(v) && int(fonts_.size()) >= limits_.maxTableEntries) {
                    currentFont_ = -1;
                } else {
                    fonts_[v] = Font{};
                    currentFont_ = v;
                    fontName_ = true;
                }
            } else if (s.destination == Destination::kText) {
                auto it = fonts_.find(v);
                if (it != fonts_.end()) {
                    // A font with an empty name keeps the current face but still switches the code
                    // page.
                    if (!it->second.face.empty()) s.style.face = it->second.face;
                    s.fontCodePage = it->second.codePage;
                }
            }
        } else if (w == "fcharset") {
            if (currentFont_ >= 0 && fonts_.count(currentFont_))
                fonts_[currentFont_].codePage = CodePageOfCharset(v);
        } else if (w == "red" || w == "green" || w == "blue") {
            std::uint32_t part = std::uint32_t(std::clamp(v, 0, 255));
            int shift = w == "red" ? 0 : (w == "green" ? 8 : 16);
            // Components go in as 0x00BBGGRR: \red255\green128 gives 0x0080FF.
            color_ = (color_ & ~(0xFFu << shift)) | (part << shift);
            colorSet_ = true;
        } else if (w == "pn" && !stack_.empty() && stack_.back().destination == Destination::kText) {
            // {\pn ...} or {\*\pn ...}: the numbering of the paragraph; its own number text
            // ({\pntext ...}) is skipped, the engine draws numbers itself.
            s.destination = Destination::kNumbering;
            numbering_ = 0;
        } else if (s.destination == Destination::kNumbering) {
            NumberingWord(w);
        } else if (s.destination != Destination::kText) {
            if (IsSkippedDestination(w)) s.destination = Destination::kSkip;
        } else if (IsSkippedDestination(w)) {
            s.destination = Destination::kSkip;
        } else if (w == "fs") {
            // \fs counts half-points and height is in twips: \fs24 gives 240, which is also the
            // value without a number.
            s.style.height = hasValue ? std::clamp(v, 1, 3276) * 10 : 240;
        } else if (w == "cf") {
            // Index 0, an index past the table, and an entry without components all mean automatic
            // colour.
            if (v > 0 && v < int(colors_.size()) && colors_[v] != kAuto) {
                s.style.color = colors_[v];
                s.style.effects &= ~CFE_AUTOCOLOR;
            } else {
                s.style.effects |= CFE_AUTOCOLOR;
            }
        } else if (w == "b") {
            Effect(CFE_BOLD, !hasValue || v != 0);
        } else if (w == "i") {
            Effect(CFE_ITALIC, !hasValue || v != 0);
        } else if (w == "ul") {
            Effect(CFE_UNDERLINE, !hasValue || v != 0);
        } else if (w == "ulnone") {
            Effect(CFE_UNDERLINE, false);
        } else if (w == "strike") {
            Effect(CFE_STRIKEOUT, !hasValue || v != 0);
        } else if (w == "up") {
            s.style.offset = (hasValue ? std::clamp(v, -3276, 3276) : 6) * 10;
        } else if (w == "dn") {
            s.style.offset = -(hasValue ? std::clamp(v, -3276, 3276) : 6) * 10;
        } else if (w == "nosupersub") {
            s.style.offset = 0;
        } else if (w == "plain") {
            // Resets the font code page too, so text after \plain decodes with the document's code
            // page.
            s.style = base_;
            s.fontCodePage = 0;
        } else if (w == "pard") {
            s.para = basePara_;
            // This is the inverse of Finished, so Finished of a fresh \pard gives back basePara_'s
            // indents.
            s.leftIndent = basePara_.startIndent + basePara_.offset;
            s.firstIndent = -basePara_.offset;
        } else if (w == "ql" || w == "qj") {
            // ParaStyle has no justified alignment, so \qj reads as left.
            s.para.alignment = PFA_LEFT;
        } else if (w == "qc") {
            s.para.alignment = PFA_CENTER;
        } else if (w == "qr") {
            s.para.alignment = PFA_RIGHT;
        } else if (w == "li") {
            // The same range of plus or minus 2^22 twips that ApplyParaFormat uses.
            s.leftIndent = std::clamp(v, -(1 << 22), 1 << 22);
        } else if (w == "ri") {
            s.para.rightIndent = std::clamp(v, -(1 << 22), 1 << 22);
        } else if (w == "fi") {
            s.firstIndent = std::clamp(v, -(1 << 22), 1 << 22);
        }
    }

    void NumberingWord(const std::string& w) {
        if (w == "pnlvlblt") {
            numbering_ = PFN_BULLET;
        } else if (w == "pnlvlbody" || w == "pnlvlcont") {
            // Only turns no numbering or a bullet into Arabic, so an explicit style word wins:
            // \pnlcltr\pnlvlbody stays lower-case letters.
            if (numbering_ == 0 || numbering_ == PFN_BULLET) numbering_ = PFN_ARABIC;
        } else if (w == "pndec") {
            numbering_ = PFN_ARABIC;
        } else if (w == "pnlcltr") {
            numbering_ = PFN_LCLETTER;
        } else if (w == "pnucltr") {
            numbering_ = PFN_UCLETTER;
        } else if (w == "pnlcrm") {
            numbering_ = PFN_LCROMAN;
        } else if (w == "pnucrm") {
            numbering_ = PFN_UCROMAN;
        }
    }

    void Effect(std::uint32_t bit, bool on) {
        state_.style.effects = on ? state_.style.effects | bit : state_.style.effects & ~bit;
    }

    // Marks colour-table entries without components; it lies outside the 24-bit range, so no real
    // colour equals it.
    static constexpr std::uint32_t kAuto = 0xFFFFFFFFu;

    std::string_view in_;
    std::size_t pos_ = 0;
    RunStyle base_;
    ParaStyle basePara_;
    RtfLimits limits_;
    GroupState state_;
    std::vector<GroupState> stack_;
    int overflow_ = 0;
    int skipCount_ = 0;
    int codePage_ = 1252;
    std::string pending_;
    // Keyed by the RTF font number, which can be any int, including a negative one.
    std::map<int, Font> fonts_;
    int currentFont_ = -1;
    bool fontName_ = false;
    std::vector<std::uint32_t> colors_;
    std::uint32_t color_ = 0;
    bool colorSet_ = false;
    Fragment fragment_;
    bool full_ = false;
    bool styleMayChange_ = true;
    int numbering_ = 0;  // of the numbering group being read
};

void AppendEscaped(std::string& out, std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            out.push_back('\\');
            out.push_back(char(c));
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == u'\v') {
            out += "\\line ";
        } else if (c >= 0x20 && c < 0x7F) {
            out.push_back(char(c));
        } else {
            out += "\\u" + std::to_string(std::int16_t(c)) + "?";
        }
    }
}

void AppendPara(std::string& out, const ParaStyle& p) {
    out += "\\pard";
    // The numbering group goes first: the alignment word after it ends with the blank below.
    static const char* const kNumbering[] = {"\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnlcrm", "\\pnucrm"};
    if (p.numbering == PFN_BULLET) {
        out += "{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\u8226?}}";
    } else if (p.numbering >= PFN_ARABIC && p.numbering <= PFN_UCROMAN) {
        out += "{\\*\\pn\\pnlvlbody";
        out += kNumbering[p.numbering - PFN_ARABIC];
        out += "\\pnindent0{\\pntxta .}}";
    }
    out += p.alignment == PFA_CENTER ? "\\qc" : (p.alignment == PFA_RIGHT ? "\\qr" : "\\ql");
    // This is the inverse of Finished: startIndent 360 with offset 360 gives \li720\fi-360. Zero
    // values are left out.
    std::int32_t first = -p.offset, left = p.startIndent + p.offset;
    if (left) out += "\\li" + std::to_string(left);
    if (p.rightIndent) out += "\\ri" + std::to_string(p.rightIndent);
    if (first) out += "\\fi" + std::to_string(first);
    // The blank ends the last control word, so text that starts with a letter or digit is not read
    // into it.
    out += ' ';
}

}  // namespace

RtfText ReadRtf(std::string_view bytes, const RunStyle& base, const ParaStyle& basePara,
                const RtfLimits& limits) {
    return Reader(bytes, base, basePara, limits).Read();
}

std::string WriteRtf(const Fragment& fragment, const ParaStyle& lastParagraph) {
    std::vector<std::u16string> faces;
    std::vector<std::uint32_t> colors;
    for (const Run& r : fragment.runs) {
        if (std::find(faces.begin(), faces.end(), r.style.face) == faces.end()) faces.push_back(r.style.face);
        if (!(r.style.effects & CFE_AUTOCOLOR) &&
            std::find(colors.begin(), colors.end(), r.style.color) == colors.end())
            colors.push_back(r.style.color);
    }
    // There is at least one font, so \deff0 and the \f0 used by the runs always have an entry.
    if (faces.empty()) faces.push_back(u"");
    std::string out = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < faces.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset134 ";
        AppendEscaped(out, faces[i]);
        out += ";}";
    }
    // The colour table starts with an empty entry, so real colours start at index 1, hence the + 1
    // below.
    out += "}\r\n{\\colortbl ;";
    for (std::uint32_t c : colors) {
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
               std::to_string((c >> 16) & 0xFF) + ";";
    }
    out += "}\r\n\\uc1";
    std::size_t mark = 0;
    auto paraAt = [&](std::size_t index) {
        // Marks past the end of the fragment give lastParagraph, the style of the paragraph with
        // no closing \r.
        return index < fragment.marks.size() ? fragment.marks[index] : lastParagraph;
    };
    AppendPara(out, paraAt(0));
    std::size_t at = 0;
    for (const Run& r : fragment.runs) {
        const RunStyle& s = r.style;
        std::size_t face = std::find(faces.begin(), faces.end(), s.face) - faces.begin();
        // \plain first, so nothing from the previous run carries over. Height goes back to
        // half-points: 240 twips gives \fs24.
        out += "\\plain\\f" + std::to_string(face) + "\\fs" + std::to_string(s.height / 10);
        if (!(s.effects & CFE_AUTOCOLOR)) {
            out += "\\cf" +
                   std::to_string(std::find(colors.begin(), colors.end(), s.color) - colors.begin() + 1);
        }
        if (s.effects & CFE_BOLD) out += "\\b";
        if (s.effects & CFE_ITALIC) out += "\\i";
        if (s.effects & CFE_UNDERLINE) out += "\\ul";
        if (s.effects & CFE_STRIKEOUT) out += "\\strike";
        if (s.offset > 0) out += "\\up" + std::to_string(s.offset / 10);
        if (s.offset < 0) out += "\\dn" + std::to_string(-s.offset / 10);
        out += ' ';
        // The length is cut to the remaining text, so a run longer than the text never reads past
        // its end.
        std::u16string_view text(fragment.text.data() + at,
                                 std::min<std::size_t>(r.length, fragment.text.size() - at));
        std::size_t begin = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Each \r becomes \par, followed by the next paragraph's \pard block.
            if (text[i] != u'\r') continue;
            AppendEscaped(out, text.substr(begin, i - begin));
            out += "\\par\r\n";
            AppendPara(out, paraAt(++mark));
            begin = i + 1;
        }
        AppendEscaped(out, text.substr(begin));
        at += text.size();
    }
    out += "}\r\n";
    return out;
}

}  // namespace orvane::textengine
