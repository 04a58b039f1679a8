#include "data/JsonParser.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "data/JsonArena.h"
#include "data/JsonNumbers.h"
#include "data/JsonScan.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of the four hexadecimal digits at `at`, or -1.
int ReadUnit(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return -1;
    int unit = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        int h = HexValue(text[at + k]);
        if (h < 0) return -1;
        unit = unit * 16 + h;
    }
    return unit;
}

// A key, string or token as it goes into the tree: unescaped when asked, and valid UTF-8 (stray
// bytes become U+FFFD). Answers `raw` itself when nothing changes, else a view of `scratch`.
// `marks` may over-state what the text holds, never under-state it.
std::string_view DecodeMarked(std::string_view raw, jsonscan::TextMarks marks, bool unescape,
                              bool decodeUnicode, std::string& scratch) {
    if (unescape && marks.backslash) {
        scratch = UnescapeJsonString(raw, decodeUnicode);
        raw = scratch;
    }
    if (marks.highByte && !text::IsValidUtf8(raw)) {
        scratch = text::SanitizeUtf8(raw);
        raw = scratch;
    }
    return raw;
}

std::string_view Decode(std::string_view raw, jsonscan::TextMarks marks, bool unescape, bool decodeUnicode,
                        std::string& scratch) {
    if (!marks.highByte && !(unescape && marks.backslash)) return raw;  // the common case
    return DecodeMarked(raw, marks, unescape, decodeUnicode, scratch);
}

std::string_view Slice(std::string_view text, std::ptrdiff_t start, std::ptrdiff_t length) {
    if (start < 0 || length <= 0 || static_cast<std::size_t>(start) >= text.size()) return {};
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

// The common number, a few plain digits with an optional minus, read at once; anything else
// (longer, signed otherwise, fractions, exponents, other tokens) is left to ReadScalar, which
// reads these the same way.
bool ReadPlainInteger(std::string_view text, JsonScalar::Number& number) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    if (text.size() <= first || text.size() - first > 18) return false;
    std::int64_t value = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit > 9) return false;
        value = value * 10 + digit;
    }
    number.i = negative ? -value : value;
    return true;
}

bool IsArrayNode(const JsonNode* node) {
    return node && node->Type() == JsonType::Array;
}

// Characters that the scan outside quoted text acts on.
struct Specials {
    bool table[256] = {};
    constexpr Specials() {
        for (char c : std::string_view("{}[],:\"'\\")) table[static_cast<unsigned char>(c)] = true;
    }
};
constexpr Specials kSpecials;

// One scan. `kMerge` selects the merge reader's rules where the two differ.
template <bool kMerge>
class Scanner {
  public:
    Scanner(JsonNode* target, std::string_view text, bool decodeUnicode)
        : target_(target),
          text_(text),
          decodeUnicode_(decodeUnicode),
          arena_(JsonArena::Create(text.size())) {
        // Room for the open containers and their waiting children of a typical text, so the
        // lists are not regrown from nothing on every parse (one child per 64 bytes is about
        // what launcher JSON holds).
        const std::size_t children = std::clamp<std::size_t>(text.size() / 64, 16, 8192);
        stack_.reserve(32);
        pending_.reserve(children);
        hashes_.reserve(children);
    }
    ~Scanner() {
        if (arena_) arena_->FinishParse();
    }

    JsonParseResult Run() {
        ClearNode(target_);
        JsonParseResult result = Scan();
        if (result == JsonParseResult::Ok && !stack_.empty()) result = JsonParseResult::Unbalanced;
        if (result != JsonParseResult::Ok) ClearNode(target_);
        return result;
    }

  private:
    JsonNode* Top() const { return stack_.empty() ? nullptr : stack_.back().node; }
    // Closes the innermost container: its children go in all at once.
    JsonNode* Pop() {
        if (stack_.empty()) return nullptr;
        Frame top = stack_.back();
        stack_.pop_back();
        PutParsedChildren(top.node, pending_.data() + top.first, hashes_.data() + top.first,
                          pending_.size() - top.first, arena_);
        pending_.resize(top.first);
        hashes_.resize(top.first);
        return top.node;
    }
    bool Push(JsonNode* node) {
        if (stack_.size() >= kMaxJsonDepth) return false;
        stack_.push_back({node, pending_.size()});
        return true;
    }
    // Adds a child to the innermost container, which first becomes an array (`intoArray`) or an
    // object when it is of the other kind, letting go of what it held.
    void AddChild(NodeRef node, bool intoArray) {
        Frame& top = stack_.back();
        if ((top.node->Type() == JsonType::Array) != intoArray) {
            pending_.resize(top.first);
            hashes_.resize(top.first);
            if (intoArray) {
                MakeArray(top.node);
            } else {
                MakeObject(top.node);
            }
        }
        SetParsedParent(node.get(), top.node);
        pending_.push_back(std::move(node));
        hashes_.push_back(0);
        // A large object's keys are hashed now, while they are at hand, for the table that
        // stores them when the object closes.
        const std::size_t count = pending_.size() - top.first;
        if (intoArray || count <= MemberTable::kLinearLimit) return;
        const std::size_t from = count == MemberTable::kLinearLimit + 1 ? top.first : pending_.size() - 1;
        for (std::size_t i = from; i < pending_.size(); ++i) hashes_[i] = JsonKeyHash(pending_[i]->Key());
    }

    void OpenQuote(char ch) {
        quote_ = ch;
        runMarks_ = {};
    }

    // What the scan saw of a quoted text; a slice it did not scan as one quoted text is marked
    // by a scan of its own.
    struct SliceMarks {
        std::ptrdiff_t start = -1, length = 0;
        jsonscan::TextMarks marks;
        jsonscan::TextMarks For(std::string_view text, std::ptrdiff_t s, std::ptrdiff_t n) const {
            if (s == start && n == length) return marks;
            return jsonscan::MarkText(Slice(text, s, n));
        }
    };

    std::string_view Key(bool trim) {
        std::string_view raw = Slice(text_, keyStart_, keyLen_);
        jsonscan::TextMarks marks = keyMarks_.For(text_, keyStart_, keyLen_);
        return Decode(trim ? TrimWide(raw) : raw, marks, true, decodeUnicode_, keyScratch_);
    }

    // The key of a container opened inside an object (the merge reader does not trim it).
    std::string_view ContainerKey() { return Key(!kMerge); }

    // Makes a container and adds it to `last_`; answers it, or none with `result` set.
    JsonNode* AddContainer(JsonType type, JsonParseResult& result) {
        const bool intoArray = IsArrayNode(last_);
        if (!intoArray && (keyStart_ == -1 || (!kMerge && type == JsonType::Object && keyLen_ == 0))) {
            result = JsonParseResult::MissingKey;
            return nullptr;
        }
        NodeRef node = NewParsedNode(arena_, type, intoArray ? std::string_view() : ContainerKey(), {});
        JsonNode* raw = node.get();
        AddChild(std::move(node), intoArray);
        if (!Push(raw)) {
            result = JsonParseResult::TooDeep;
            return nullptr;
        }
        return raw;
    }

    JsonParseResult Scan() {
        const std::size_t count = text_.size();
        const char* data = text_.data();
        for (std::size_t i = 0; i <= count; ++i) {
            if (quote_ != 0) {
                // Inside quoted text only the closing quote and backslashes matter.
                i = jsonscan::FindQuoteOrBackslash(data, i, count, quote_, runMarks_.highByte);
            } else {
                while (i < count && !kSpecials.table[static_cast<unsigned char>(data[i])]) ++i;
            }
            if (i == count) {
                // The whole text is one scalar only when no container was ever opened, and no
                // quote is left open (a token holding a quote would not read back inside a tree).
                if (!kMerge && last_ == nullptr && stack_.empty() && quote_ == 0) return TopLevelScalar();
                break;
            }
            const char ch = data[i];
            JsonParseResult result = JsonParseResult::Ok;
            switch (ch) {
                case '\\':
                    runMarks_.backslash = true;
                    if (i + 1 < count && (data[i + 1] == '"' || data[i + 1] == '\'' || data[i + 1] == '\\'))
                        ++i;
                    continue;
                case '"':
                case '\'':
                    if (quote_ != 0 && ch != quote_) continue;
                    result = OnQuote(i, ch);
                    break;
                case '{':
                    result = OnOpenObject(i);
                    break;
                case '[':
                    result = OnOpenArray(i);
                    break;
                case ':':
                    result = OnColon(i);
                    break;
                case ',':
                    result = OnComma(i);
                    break;
                case ']':
                    result = OnCloseArray(i);
                    break;
                case '}':
                    result = OnCloseObject(i);
                    break;
            }
            if (result != JsonParseResult::Ok || stopped_) return result;
        }
        return JsonParseResult::Ok;
    }

    JsonParseResult TopLevelScalar() {
        std::string_view text = TrimWide(text_);
        switch (ClassifyScalar(text)) {
            case JsonType::Null:
                SetNodeNull(target_);
                break;
            case JsonType::Double:
                SetNodeDouble(target_, ParseDouble(text));
                break;
            case JsonType::Int64:
                SetNodeInt64(target_, ParseInt64(text));
                break;
            case JsonType::Bool:
                SetNodeBool(target_, text == "true");
                break;
            default:
                SetNodeRaw(target_, Decode(text, jsonscan::MarkText(text), false, false, valueScratch_));
                break;
        }
        return JsonParseResult::Ok;
    }

    JsonParseResult OnQuote(std::size_t i, char ch) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i);
        last_ = Top();
        if (!last_) {
            if (kMerge) return JsonParseResult::Unbalanced;
            if (quote_ == 0) {
                OpenQuote(ch);
                keyStart_ = at + 1, keyLen_ = 0, valueStart_ = -1, valueLen_ = 0;
            } else {
                // A quoted text at the top is the whole value, taken as it stands.
                std::string_view text = Slice(text_, keyStart_, at - keyStart_);
                SetNodeString(target_, Decode(text, runMarks_, false, false, valueScratch_));
                stopped_ = true;
            }
        } else if (!IsArrayNode(last_) && !afterColon_) {
            if (quote_ == 0) {
                OpenQuote(ch);
                keyStart_ = at + 1;
                if (!kMerge) keyLen_ = 0, valueStart_ = -1, valueLen_ = 0;
            } else {
                keyLen_ = at - keyStart_;
                if (keyLen_ == 0) keyLen_ = kEmptyQuotedKey;
                quote_ = 0;
                keyMarks_ = {keyStart_, keyLen_, runMarks_};
            }
        } else {
            quoted_ = true;
            if (quote_ == 0) {
                OpenQuote(ch);
                valueStart_ = at + 1;
            } else {
                valueLen_ = at - valueStart_;
                quote_ = 0;
                valueMarks_ = {valueStart_, valueLen_, runMarks_};
            }
        }
        return JsonParseResult::Ok;
    }

    JsonParseResult OnOpenObject(std::size_t i) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i);
        afterColon_ = false;
        last_ = Top();
        if (!last_) {
            if (!Push(target_)) return JsonParseResult::TooDeep;
            MakeObject(target_);  // a root of the other kind lets its children go
            if (!kMerge) keyStart_ = at + 1, keyLen_ = 0, valueStart_ = -1, valueLen_ = 0, quoted_ = false;
            return JsonParseResult::Ok;
        }
        JsonParseResult result = JsonParseResult::Ok;
        const bool inObject = !IsArrayNode(last_);
        if (!AddContainer(JsonType::Object, result)) return result;
        if (kMerge && inObject) keyLen_ = 0;
        if (kMerge) {
            keyStart_ = -1, valueStart_ = -1;
        } else {
            keyStart_ = at + 1, keyLen_ = 0, valueStart_ = -1, valueLen_ = 0;
        }
        quoted_ = false;
        return JsonParseResult::Ok;
    }

    JsonParseResult OnOpenArray(std::size_t i) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i);
        if (kMerge) valueStart_ = at + 1;
        afterColon_ = false;
        last_ = Top();
        if (!last_) {
            if (!Push(target_)) return JsonParseResult::TooDeep;
            MakeArray(target_);  // a root of the other kind lets its members go
        } else {
            JsonParseResult result = JsonParseResult::Ok;
            if (!AddContainer(JsonType::Array, result)) return result;
        }
        valueStart_ = at + 1, valueLen_ = 0, quoted_ = false;
        if (!kMerge) keyStart_ = -1, keyLen_ = 0;
        return JsonParseResult::Ok;
    }

    JsonParseResult OnColon(std::size_t i) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i);
        if (!kMerge && keyStart_ == -1) return JsonParseResult::MissingKey;
        last_ = Top();
        if (!last_) return JsonParseResult::Unbalanced;
        if (IsArrayNode(last_)) return JsonParseResult::ColonInArray;
        afterColon_ = true;
        valueStart_ = at + 1;
        if (!kMerge && keyLen_ == 0) keyLen_ = at - keyStart_;  // an unquoted key ends at the colon
        return JsonParseResult::Ok;
    }

    JsonParseResult OnComma(std::size_t i) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i);
        last_ = Top();
        if (!last_) return JsonParseResult::Unbalanced;
        if (valueStart_ == -1) {
            valueStart_ = at + 1;
            if (!kMerge) keyStart_ = IsArrayNode(last_) ? -1 : at + 1, keyLen_ = 0;
            return JsonParseResult::Ok;
        }
        JsonParseResult result = AddParsedValue(i, IsArrayNode(last_));
        if (result != JsonParseResult::Ok) return result;
        quoted_ = false, afterColon_ = false, valueStart_ = at + 1;
        if (!kMerge) keyStart_ = at + 1, keyLen_ = 0;
        return JsonParseResult::Ok;
    }

    JsonParseResult OnCloseArray(std::size_t i) {
        if (valueStart_ == -1) {
            // A closer with nothing open: taken for a top-level token, the text would not read
            // back once stored inside a tree.
            if (!kMerge && stack_.empty()) return JsonParseResult::Unbalanced;
            last_ = Pop();
            return JsonParseResult::Ok;
        }
        if (!quoted_) {
            valueLen_ = static_cast<std::ptrdiff_t>(i) - valueStart_;
            bool afterOpen = valueStart_ >= 1 && text_[static_cast<std::size_t>(valueStart_ - 1)] == '[';
            if (!HasVisibleChar(text_, static_cast<std::size_t>(valueStart_), i) && !afterOpen) {
                return JsonParseResult::EmptyArrayElement;
            }
        }
        JsonParseResult result = AddParsedValue(i, true);
        if (result != JsonParseResult::Ok) return result;
        quoted_ = false, afterColon_ = false, keyStart_ = -1, valueStart_ = -1;
        if (!kMerge) keyLen_ = 0, valueLen_ = 0;
        last_ = Pop();
        return JsonParseResult::Ok;
    }

    JsonParseResult OnCloseObject(std::size_t i) {
        if (valueStart_ == -1) {
            // A closer with nothing open: taken for a top-level token, the text would not read
            // back once stored inside a tree.
            if (!kMerge && stack_.empty()) return JsonParseResult::Unbalanced;
            last_ = Pop();
            return JsonParseResult::Ok;
        }
        JsonParseResult result = AddParsedValue(i, false);
        if (result != JsonParseResult::Ok) return result;
        quoted_ = false, afterColon_ = false, keyStart_ = -1, valueStart_ = -1;
        last_ = Pop();
        return JsonParseResult::Ok;
    }

    // Makes the node for a completed value and adds it to the innermost open container.
    JsonParseResult AddParsedValue(std::size_t i, bool intoArray) {
        if (!quoted_) valueLen_ = static_cast<std::ptrdiff_t>(i) - valueStart_;
        std::string_view key;
        if (!intoArray) {
            if (keyStart_ == -1) return JsonParseResult::MissingKey;
            key = Key(true);
        }
        std::string_view value = Slice(text_, valueStart_, valueLen_);
        JsonType kind = JsonType::String;
        JsonScalar::Number number{};
        if (!quoted_) {
            // Blanks and control bytes alone are no value (as before a closing bracket).
            if (!HasVisibleChar(value, 0, value.size())) return JsonParseResult::Ok;
            value = TrimWide(value);
            kind = ReadPlainInteger(value, number) ? JsonType::Int64 : ReadScalar(value, number);
        }
        if (!Top()) return JsonParseResult::Unbalanced;
        if (kind == JsonType::String) {
            value = Decode(value, valueMarks_.For(text_, valueStart_, valueLen_), true, decodeUnicode_,
                           valueScratch_);
        } else if (kind == JsonType::Raw) {
            value = Decode(value, jsonscan::MarkText(value), false, false, valueScratch_);
        }
        AddChild(NewParsedNode(arena_, kind, key, value, number), intoArray);
        return JsonParseResult::Ok;
    }

    JsonNode* target_;
    std::string_view text_;
    bool decodeUnicode_;
    // An open container and where its children start in `pending_`.
    struct Frame {
        JsonNode* node;
        std::size_t first;
    };
    std::vector<Frame> stack_;           // open containers, innermost last; the tree holds them
    std::vector<NodeRef> pending_;       // children of the open containers, waiting for their close
    std::vector<std::uint32_t> hashes_;  // their key hashes, for objects of many members
    JsonNode* last_ = nullptr;
    char quote_ = 0;
    // The length of a key that was quoted and empty, told apart from no key text yet (0), which
    // an unquoted key ending at the colon fills in.
    static constexpr std::ptrdiff_t kEmptyQuotedKey = -1;
    std::ptrdiff_t keyStart_ = -1, keyLen_ = 0;
    std::ptrdiff_t valueStart_ = -1, valueLen_ = 0;
    bool afterColon_ = false;
    bool quoted_ = false;
    bool stopped_ = false;
    JsonArena* arena_;  // the parse's arena (none where arenas are not used)
    std::string keyScratch_, valueScratch_;
    jsonscan::TextMarks runMarks_;      // of the quoted text being scanned
    SliceMarks keyMarks_, valueMarks_;  // of the last quoted key and value
};

template <bool kMerge>
JsonParseResult Parse(JsonNode* target, std::string_view text, bool decodeUnicode) {
    if (!target || !text.data()) return JsonParseResult::NullArgument;
    // A text of blanks alone is as good as none: it holds no value to store.
    if (!HasVisibleChar(text, 0, text.size())) return JsonParseResult::Ok;
    try {
        return Scanner<kMerge>(target, text, decodeUnicode).Run();
    } catch (const std::bad_alloc&) {
        ClearNode(target);
        return JsonParseResult::OutOfMemory;
    }
}

}  // namespace

JsonParseResult ParseJsonText(JsonNode* target, std::string_view text, bool decodeUnicode) {
    return Parse<false>(target, text, decodeUnicode);
}

JsonParseResult ParseJsonTextForMerge(JsonNode* target, std::string_view text, bool decodeUnicode) {
    return Parse<true>(target, text, decodeUnicode);
}

std::string UnescapeJsonString(std::string_view text, bool decodeUnicode) {
    std::size_t p = text.find('\\');
    if (p == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (p != std::string_view::npos) {
        out.append(text, from, p - from);
        from = p + 1;  // unless an escape is decoded, the backslash stays and scanning goes on after it
        char c = p + 1 < text.size() ? text[p + 1] : '\0';
        switch (c) {
            case '\\':
            case '/':
            case '"':
                out += c;
                from = p + 2;
                break;
            case 'b':
                out += '\b', from = p + 2;
                break;
            case 't':
                out += '\t', from = p + 2;
                break;
            case 'n':
                out += '\n', from = p + 2;
                break;
            case 'r':
                out += '\r', from = p + 2;
                break;
            case 'f':
                out += '\f', from = p + 2;
                break;
            case 'u': {
                int unit = decodeUnicode ? ReadUnit(text, p + 2) : -1;
                if (unit < 0) {
                    out += '\\';
                    break;
                }
                from = p + 6;
                char32_t cp = static_cast<char32_t>(unit);
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    // A high surrogate joins the low surrogate escape that follows it.
                    int low = (from + 1 < text.size() && text[from] == '\\' && text[from + 1] == 'u')
                                  ? ReadUnit(text, from + 2)
                                  : -1;
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                             (static_cast<char32_t>(low) - 0xDC00);
                        from += 6;
                    }
                }
                text::AppendUtf8(out, cp);  // a lone surrogate becomes U+FFFD
                break;
            }
            default:
                out += '\\';
                break;
        }
        p = text.find('\\', from);
    }
    out.append(text, from);
    return out;
}

bool HasVisibleChar(std::string_view text, std::size_t from, std::size_t to) {
    if (to > text.size()) to = text.size();
    for (std::size_t i = from; i < to; ++i) {
        if (static_cast<unsigned char>(text[i]) > ' ') return true;
    }
    return false;
}

}  // namespace orvane
