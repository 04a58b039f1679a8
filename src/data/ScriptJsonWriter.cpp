#include "data/ScriptJsonWriter.h"

#include <cmath>

#include "platform/text/Encoding.h"

namespace orvane::scriptjson {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Characters the text form writes as \uXXXX (besides the C0 controls): C1 controls and the
// invisible format characters that would otherwise hide inside a text.
bool NeedsUnicodeEscape(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x600 && c <= 0x604) || c == 0x70F ||
           c == 0x17B4 || c == 0x17B5 || (c >= 0x200C && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF);
}

void AppendUnicodeEscape(std::string& out, char32_t c) {
    out += "\\u";
    // Four hex digits suffice because every character NeedsUnicodeEscape accepts is at most
    // 0xFFFF.
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

// Decodes one UTF-8 sequence at text[i]; malformed input gives U+FFFD and a length of 1.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = text::Utf8SequenceLength(lead);
    // A lone ASCII byte, a sequence cut off by the end of the text and an invalid sequence all
    // advance by one byte.
    if (length == 1 || i + length > text.size() || !text::IsValidUtf8(text.substr(i, length))) {
        length = 1;
        return lead < 0x80 ? lead : text::kReplacementChar;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. Example: C3 A9 gives ((0xC3 & 0x1F) << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return c;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t run = i;
        while (i < text.size()) {
            const auto b = static_cast<unsigned char>(text[i]);
            // Bytes 0x20 to 0x7E, except quote and backslash, need no escape and are copied as one
            // run.
            if (b < 0x20 || b >= 0x7F || b == '"' || b == '\\') break;
            ++i;
        }
        out.append(text, run, i - run);
        if (i == text.size()) break;
        const auto b = static_cast<unsigned char>(text[i]);
        switch (b) {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\b':
                out += "\\b";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\f':
                out += "\\f";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            default:
                break;
        }
        // What is left is another control byte, DEL or the start of a non-ASCII sequence.
        std::size_t length;
        const char32_t c = DecodeAt(text, i, length);
        if (NeedsUnicodeEscape(c)) {  // malformed bytes decode to U+FFFD, which is escaped too
            AppendUnicodeEscape(out, c);
        } else {
            // Characters that need no escape are copied as their original bytes, not re-encoded.
            out.append(text, i, length);
        }
        i += length;
    }
    out += '"';
}

}  // namespace

void AppendJsonText(std::string& out, const Value& value) {
    switch (value.kind()) {
        case Kind::kNone:
            // No value writes nothing, so a top-level no-value gives an empty text.
            break;
        case Kind::kNull:
            out += "null";
            break;
        case Kind::kBool:
            out += value.AsBool() ? "true" : "false";
            break;
        case Kind::kNumber:
            // JSON has no NaN or Infinity, so they are written as null.
            if (std::isfinite(value.AsNumber())) {
                AppendNumberText(out, value.AsNumber());
            } else {
                out += "null";
            }
            break;
        case Kind::kText:
            AppendQuoted(out, value.AsText());
            break;
        case Kind::kArray: {
            out += '[';
            bool first = true;
            for (const Value& element : value.AsArray()) {
                if (!first) out += ',';
                first = false;
                // No value is written as null so that later elements keep their positions.
                if (element.IsNone()) {
                    out += "null";
                } else {
                    AppendJsonText(out, element);
                }
            }
            out += ']';
            break;
        }
        case Kind::kObject: {
            out += '{';
            bool first = true;
            for (const auto& [name, member] : value.AsObject().members()) {
                // Skipped members do not clear `first`, so no stray comma is written.
                if (member.IsNone()) continue;
                if (!first) out += ',';
                first = false;
                AppendQuoted(out, name);
                out += ':';
                AppendJsonText(out, member);
            }
            out += '}';
            break;
        }
    }
}

std::string ToJsonText(const Value& value) {
    std::string out;
    AppendJsonText(out, value);
    return out;
}

// Elements are joined by commas with no brackets. Null and no value give empty text, texts are
// unquoted, and nested arrays are flattened inline: [1,null,[2,"a"]] gives "1,,2,a".
void AppendJoinedArray(std::string& out, const Array& array) {
    bool first = true;
    for (const Value& element : array) {
        if (!first) out += ',';
        first = false;
        switch (element.kind()) {
            case Kind::kNone:
            case Kind::kNull:
                break;
            case Kind::kBool:
                out += element.AsBool() ? "true" : "false";
                break;
            case Kind::kNumber:
                AppendNumberText(out, element.AsNumber());
                break;
            case Kind::kText:
                out += element.AsText();
                break;
            case Kind::kArray:
                AppendJoinedArray(out, element.AsArray());
                break;
            case Kind::kObject:
                out += "[object Object]";
                break;
        }
    }
}

std::string PlainText(const Value& value) {
    switch (value.kind()) {
        case Kind::kNone:
        case Kind::kNull:
            return {};
        case Kind::kBool:
            // Unlike the joined-array form, true gives "-1" and false gives "0".
            return value.AsBool() ? "-1" : "0";
        case Kind::kNumber:
            // Numbers use %.13g here: 1.0/3 gives "0.3333333333333".
            return Format13g(value.AsNumber());
        case Kind::kText:
            return value.AsText();
        case Kind::kObject:
            return "[object Object]";
        case Kind::kArray: {
            std::string out;
            AppendJoinedArray(out, value.AsArray());
            return out;
        }
    }
    // Reached only for a kind outside the enumeration, since every enumerator returns above.
    return {};
}

}  // namespace orvane::scriptjson
