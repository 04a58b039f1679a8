/*
 * Turns a Hive into text and back. FormatHive writes the header, the lines kept from before the
 * first key, then each key in brackets with its values and its kept lines. ParseHive reads such
 * text line by line into the same shape. Names and string values are quoted with backslash escapes
 * by AppendQuoted and read back by TakeQuoted, and dwords are written as eight hex digits. A line
 * that is neither a key header, the header line nor a readable value is kept word for word with
 * the key above it, or with the hive before the first key.
 */
#include "platform/registry/HiveFile.h"

#include <charconv>
#include <optional>

#include "platform/text/Lines.h"

namespace orvane::registry {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kHeader = "# Orvane settings store";

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    // Unsigned, so UTF-8 bytes (0x80 and up) fail the control-byte test and are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Other control bytes and DEL become two lowercase hex digits: byte 0x1b is
                // written as \x1b.
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    out += kHexDigits[c >> 4];
                    out += kHexDigits[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at the front of `line` and removes it from there.
std::optional<std::string> TakeQuoted(std::string_view& line) {
    // On success `line` loses everything up to and including the closing quote; on any failure it
    // is left as it was.
    if (line.empty() || line.front() != '"') return std::nullopt;
    std::string out;
    std::size_t i = 1;
    while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
            line.remove_prefix(i);
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i >= line.size()) return std::nullopt;
        char e = line[i++];
        switch (e) {
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // Exactly two hex digits must follow, in either case.
                if (i + 2 > line.size()) return std::nullopt;
                int high = HexValue(line[i]), low = HexValue(line[i + 1]);
                if (high < 0 || low < 0) return std::nullopt;
                out += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    // Reached when the closing quote is missing.
    return std::nullopt;
}

std::optional<HiveValue> ParseValueLine(std::string_view line) {
    HiveValue value;
    // "@" stands for the default value, whose name is empty; a quoted empty name "" gives the same
    // empty name.
    if (!line.empty() && line.front() == '@') {
        line.remove_prefix(1);
    } else {
        auto name = TakeQuoted(line);
        if (!name) return std::nullopt;
        value.name = std::move(*name);
    }
    if (line.empty() || line.front() != '=') return std::nullopt;
    line.remove_prefix(1);
    if (line.starts_with("dword:")) {
        line.remove_prefix(6);
        // Exactly eight characters, all read as hex, so "dword:3" or extra text after the digits
        // makes the line unreadable.
        if (line.size() != 8) return std::nullopt;
        auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value.dword, 16);
        if (ec != std::errc() || end != line.data() + line.size()) return std::nullopt;
        value.type = ValueType::Dword;
        return value;
    }
    auto text = TakeQuoted(line);
    // Anything after the closing quote makes the whole line unreadable, so it is kept rather than
    // half-read.
    if (!text || !line.empty()) return std::nullopt;
    value.text = std::move(*text);
    return value;
}

}  // namespace

Hive ParseHive(std::string_view text) {
    Hive hive;
    for (std::string_view line : text::SplitLines(text)) {
        // Blank lines are dropped; FormatHive writes its own blank line before each key.
        if (line.empty()) continue;
        // Chosen before the line is classified: an unreadable line belongs to the key above it, or
        // to the hive when no key has been seen yet.
        std::vector<std::string>& unread =
            hive.keys.empty() ? hive.unreadLines : hive.keys.back().unreadLines;
        // "[]" is too short to be a key and is kept as an unreadable line; the text between the
        // brackets is used without trimming.
        if (line.front() == '[' && line.back() == ']' && line.size() > 2) {
            hive.keys.push_back(HiveKey{std::string(line.substr(1, line.size() - 2)), {}, {}});
        } else if (line == kHeader) {
            continue;
        } else if (auto value = hive.keys.empty() ? std::nullopt : ParseValueLine(line)) {
            hive.keys.back().values.push_back(std::move(*value));
        } else {
            unread.emplace_back(line);
        }
    }
    return hive;
}

std::string FormatHive(const Hive& hive) {
    std::string out = std::string(kHeader) + "\n";
    // Lines from before the first key come right after the header, before any key.
    for (const auto& line : hive.unreadLines) out += line + "\n";
    for (const auto& key : hive.keys) {
        out += "\n[" + key.path + "]\n";
        for (const auto& value : key.values) {
            // An empty name is written as "@", so a value named "" is read back as the default
            // value.
            if (value.name.empty()) {
                out += '@';
            } else {
                AppendQuoted(out, value.name);
            }
            out += '=';
            if (value.type == ValueType::Dword) {
                char digits[9];
                // Most significant nibble first, so 3 becomes "00000003".
                for (int i = 0; i < 8; ++i) digits[i] = kHexDigits[(value.dword >> (28 - 4 * i)) & 15];
                out += "dword:";
                out.append(digits, 8);
            } else {
                AppendQuoted(out, value.text);
            }
            out += '\n';
        }
        // A key's kept lines are written after all its values, even if they stood between values
        // in the file that was read.
        for (const auto& line : key.unreadLines) out += line + "\n";
    }
    return out;
}

}  // namespace orvane::registry
