#include "runtime/ControlProperties.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/Services.h"

namespace orvane::runtime {

namespace {

enum class ValueKind { kText, kName, kColour, kSize, kStyle };

struct Property {
    std::string_view name;
    int32_t id;
    ValueKind kind;
    bool beforeAttach;  // the pass that applies it
};

// The font is the control's before it joins its window, so the kind sets itself up with it
// (an Edit hands it to its text engine there); the text and the colours go through the kinds'
// setters once the control has joined, when every kind can take them.
constexpr std::array<Property, 6> kProperties = {{
    {"Text", ORV_PROPERTY_TEXT, ValueKind::kText, false},
    {"TextColor", ORV_PROPERTY_TEXT_COLOR, ValueKind::kColour, false},
    {"BackColor", ORV_PROPERTY_BACK_COLOR, ValueKind::kColour, false},
    {"FontName", ORV_PROPERTY_FONT_NAME, ValueKind::kName, true},
    {"FontSize", ORV_PROPERTY_FONT_SIZE, ValueKind::kSize, true},
    {"FontStyle", ORV_PROPERTY_FONT_STYLE, ValueKind::kStyle, true},
}};

constexpr int32_t kAllFontStyles = ORV_FONT_BOLD | ORV_FONT_ITALIC | ORV_FONT_UNDERLINE | ORV_FONT_STRIKEOUT;

// Names match as the property list's do: without regard to case.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A whole number: decimal with an optional minus, or hexadecimal after "0x"; nothing else.
std::optional<int64_t> ReadNumber(std::string_view text) {
    text = Trimmed(text);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty() || (base == 16 && text.front() == '-')) return std::nullopt;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The word a value hands the program, or none when the value does not read as the kind.
std::optional<OrvWord> ValueOf(ValueKind kind, const char* value) {
    const std::string_view text = value;
    if (kind == ValueKind::kText) return reinterpret_cast<OrvWord>(value);
    // A font needs a family: an empty name keeps the one the control has.
    if (kind == ValueKind::kName)
        return text.empty() ? std::nullopt : std::optional(reinterpret_cast<OrvWord>(value));
    const std::optional<int64_t> number = ReadNumber(text);
    if (!number) return std::nullopt;
    switch (kind) {
        case ValueKind::kColour:
            // ARGB as one 32-bit word; a negative decimal is the same word written signed.
            if (*number < INT32_MIN || *number > UINT32_MAX) return std::nullopt;
            return static_cast<OrvWord>(static_cast<uint32_t>(*number));
        case ValueKind::kSize:
            if (*number <= 0 || *number > INT32_MAX) return std::nullopt;
            return static_cast<OrvWord>(*number);
        case ValueKind::kStyle:
            if (*number < 0 || (*number & ~int64_t{kAllFontStyles}) != 0) return std::nullopt;
            return static_cast<OrvWord>(*number);
        case ValueKind::kText:
        case ValueKind::kName:
            break;
    }
    return std::nullopt;
}

}  // namespace

void ApplyControlProperty(OrvWord control, const char* name, const char* value, bool beforeAttach) {
    const auto set = Program().services.setControlProperty;
    if (!control || !name || !value || !set) return;
    for (const Property& property : kProperties) {
        if (!SameName(property.name, name)) continue;
        if (property.beforeAttach != beforeAttach) return;
        if (const std::optional<OrvWord> word = ValueOf(property.kind, value))
            set(control, property.id, *word);
        return;
    }
}

}  // namespace orvane::runtime
