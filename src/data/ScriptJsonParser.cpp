/*
 * Reads JSON text into a scriptjson::Value tree with one forward cursor over the bytes.
 * ParseDocument skips space and reads one value through ParseValue, which picks the object, array,
 * string, literal or number reader by the first character. After that value, only further values
 * after commas may follow. Each reader moves p_ past what it consumed and answers false on any
 * grammar error, which makes ParseJson answer nullopt. The container readers check their nesting
 * depth against kMaxDepth before entering.
 */
#include "data/ScriptJsonParser.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/text/Encoding.h"

namespace orvane::scriptjson {
namespace {

class Parser {
  public:
    explicit Parser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    std::optional<Value> ParseDocument() {
        SkipSpace();
        // Text of only space gives a value-less Value() rather than a failure; Parse and
        // IncomingValue both treat it as no value.
        if (p_ == end_) return Value();
        Value first;
        if (!ParseValue(first, 0)) return std::nullopt;
        SkipSpace();
        // The rest must be further values, each after a comma; they are read and dropped.
        while (p_ != end_ && *p_ == ',') {
            ++p_;
            SkipSpace();
            Value dropped;
            if (!ParseValue(dropped, 0)) return std::nullopt;
            SkipSpace();
        }
        // Anything else left over, as in "1 2" or "{}x", fails the whole document.
        if (p_ != end_) return std::nullopt;
        return first;
    }

  private:
    // Only the four JSON space characters are skipped, so a form feed or vertical tab is a syntax
    // error.
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(std::string_view word) {
        // The length check comes first so the comparison never reads past the end; "tru" at the
        // end of the text fails.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
            return false;
        }
        p_ += word.size();
        return true;
    }

    bool ParseValue(Value& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                // Only containers raise the depth: in "[[1]]" the outer array is at 1 and the
                // inner at 2, and scalars never meet the check.
                return ParseObject(out, depth + 1);
            case '[':
                return ParseArray(out, depth + 1);
            case '"': {
                std::string text;
                if (!ParseString(text)) return false;
                out = Value(std::move(text));
                return true;
            }
            case 't':
                if (!Literal("true")) return false;
                out = Value(true);
                return true;
            case 'f':
                if (!Literal("false")) return false;
                out = Value(false);
                return true;
            case 'n':
                if (!Literal("null")) return false;
                out = Value::Null();
                return true;
            default:
                return ParseNumber(out);
        }
    }

    bool ParseObject(Value& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;  // '{'
        Object object;
        SkipSpace();
        // The empty object is handled before the loop because the loop always expects a quoted
        // name, which is also why a trailing comma as in {"a":1,} fails.
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            out = Value(std::move(object));
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string name;
            if (p_ == end_ || *p_ != '"' || !ParseString(name)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // The value is parsed straight into the slot the object gives for the name, so nothing
            // is copied afterwards.
            Value& slot = object.Slot(std::move(name));
            if (!ParseValue(slot, depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            out = Value(std::move(object));
            return true;
        }
    }

    bool ParseArray(Value& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;  // '['
        Array array;
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            out = Value(std::move(array));
            return true;
        }
        for (;;) {
            SkipSpace();
            // The element is added first and parsed in place. A trailing comma as in [1,] fails
            // because "]" reaches ParseNumber.
            array.emplace_back();
            if (!ParseValue(array.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            out = Value(std::move(array));
            return true;
        }
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool ParseHex4(char32_t& unit) {
        if (end_ - p_ < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = HexDigit(p_[i]);
            if (d < 0) return false;
            unit = unit * 16 + static_cast<char32_t>(d);
        }
        p_ += 4;
        return true;
    }

    bool ParseEscape(std::string& out) {
        if (p_ == end_) return false;
        const char c = *p_++;
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        char32_t unit;
        if (!ParseHex4(unit)) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
            const char* save = p_;
            p_ += 2;
            char32_t low;
            if (ParseHex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                text::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            p_ = save;
        }
        // A lone surrogate has no UTF-8 form.
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = text::kReplacementChar;
        text::AppendUtf8(out, unit);
        return true;
    }

    bool ParseString(std::string& out) {
        ++p_;  // opening quote
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) ++p_;
            out.append(run, p_);
            if (p_ == end_) return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            if (*p_ != '\\') return false;  // a raw control character
            ++p_;
            if (!ParseEscape(out)) return false;
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool ParseNumber(Value& out) {
        const char* start = p_;
        if (p_ != end_ && *p_ == '-') ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        // A leading zero stands alone: in "01" the number ends after the 0, and the 1 left over
        // fails the caller.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        bool negativeExponent = false;
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            // Only the exponent's sign is kept; it decides below whether an out-of-range result
            // was too large or too small.
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) negativeExponent = *p_++ == '-';
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        double value = 0;
        // from_chars reads the span the checks above accepted and must consume all of it. "1e999"
        // becomes infinity and "-1e-999" becomes -0.0.
        const auto [ptr, ec] = std::from_chars(start, p_, value);
        if (ec == std::errc::result_out_of_range) {
            // Too large reads as infinity, too small as zero, as the script language reads them.
            value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
            if (*start == '-') value = -value;
        } else if (ec != std::errc() || ptr != p_) {
            return false;
        }
        out = Value(value);
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

std::optional<Value> ParseJson(std::string_view text) {
    return Parser(text).ParseDocument();
}

}  // namespace orvane::scriptjson
