/*
 * Reads and writes the game's options.txt as an OptionsRecord through kFields, a table that maps
 * each file key to a record member of one of four types: text, 32-bit integer, double, or text
 * list. ReadOptions splits each line at its first ":", finds the field by key ignoring case, and
 * parses the value by the member's type into a fresh record. WriteOptions changes only the lines
 * whose key names a field that Formatted calls set and whose value really differs, and keeps every
 * other byte and line ending as read. BlankOptions yields the unset markers that Formatted skips.
 */
#include "launch/GameOptions.h"

#include <locale.h>
#include <stdlib.h>

#include <array>
#include <cmath>
#include <limits>
#include <variant>

#include "data/JsonValue.h"
#include "data/JsonWriter.h"
#include "launch/LauncherUtils.h"
#include "launch/TextUtils.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

namespace orvane {
namespace {

using Member = std::variant<std::string OptionsRecord::*, std::int32_t OptionsRecord::*,
                            double OptionsRecord::*, std::vector<std::string> OptionsRecord::*>;

// Pairs a file key with a member pointer; the variant's alternative decides how the value is
// parsed, formatted and compared.
struct Field {
    std::string_view key;
    Member member;
};

// #name stringizes the member identifier, so each key is spelled exactly as its member; keys in
// the file are matched ignoring ASCII case.
#define ORVANE_OPTION(name)         \
    Field {                         \
#name, &OptionsRecord::name \
    }
// The record's fields in their order; each is named by its key in the file.
const std::array<Field, 58> kFields = {
    ORVANE_OPTION(version),
    ORVANE_OPTION(invertYMouse),
    ORVANE_OPTION(mouseSensitivity),
    ORVANE_OPTION(fov),
    ORVANE_OPTION(gamma),
    ORVANE_OPTION(saturation),
    ORVANE_OPTION(renderDistance),
    ORVANE_OPTION(guiScale),
    ORVANE_OPTION(particles),
    ORVANE_OPTION(bobView),
    ORVANE_OPTION(maxFps),
    ORVANE_OPTION(fboEnable),
    ORVANE_OPTION(difficulty),
    ORVANE_OPTION(fancyGraphics),
    ORVANE_OPTION(ao),
    ORVANE_OPTION(biomeBlendRadius),
    ORVANE_OPTION(renderClouds),
    ORVANE_OPTION(resourcePacks),
    ORVANE_OPTION(incompatibleResourcePacks),
    ORVANE_OPTION(lastServer),
    ORVANE_OPTION(lang),
    ORVANE_OPTION(chatVisibility),
    ORVANE_OPTION(chatColors),
    ORVANE_OPTION(chatLinks),
    ORVANE_OPTION(chatLinksPrompt),
    ORVANE_OPTION(chatOpacity),
    ORVANE_OPTION(snooperEnabled),
    ORVANE_OPTION(fullscreen),
    ORVANE_OPTION(fullscreenResolution),
    ORVANE_OPTION(enableVsync),
    ORVANE_OPTION(useVbo),
    ORVANE_OPTION(hideServerAddress),
    ORVANE_OPTION(advancedItemTooltips),
    ORVANE_OPTION(pauseOnLostFocus),
    ORVANE_OPTION(touchscreen),
    ORVANE_OPTION(overrideWidth),
    ORVANE_OPTION(overrideHeight),
    ORVANE_OPTION(heldItemTooltips),
    ORVANE_OPTION(chatHeightFocused),
    ORVANE_OPTION(chatHeightUnfocused),
    ORVANE_OPTION(chatScale),
    ORVANE_OPTION(chatWidth),
    ORVANE_OPTION(mipmapLevels),
    ORVANE_OPTION(forceUnicodeFont),
    ORVANE_OPTION(reducedDebugInfo),
    ORVANE_OPTION(useNativeTransport),
    ORVANE_OPTION(entityShadows),
    ORVANE_OPTION(mainHand),
    ORVANE_OPTION(attackIndicator),
    ORVANE_OPTION(showSubtitles),
    ORVANE_OPTION(realmsNotifications),
    ORVANE_OPTION(enableWeakAttacks),
    ORVANE_OPTION(autoJump),
    ORVANE_OPTION(narrator),
    ORVANE_OPTION(tutorialStep),
    ORVANE_OPTION(autoSuggestions),
    ORVANE_OPTION(mouseWheelSensitivity),
    ORVANE_OPTION(glDebugVerbosity),
};
#undef ORVANE_OPTION

// One line of the file and the line break that ended it ("\n", "\r\n", or "" for the last; a
// bare "\r" ending the last line is its line break too, so no value read carries it).
struct Line {
    std::string text;
    std::string ending;
};

// Joining text+ending of every line gives back the input exactly. Example: "a\r\nb\r" gives
// {"a","\r\n"} and {"b","\r"}. "a\n" gives one line, not a trailing empty one, and "" gives no
// lines. Only one "\r" is taken off before a line break.
std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    while (!content.empty()) {
        std::size_t lf = content.find('\n');
        std::string_view text = content.substr(0, lf);
        std::string_view ending = lf == std::string_view::npos ? "" : "\n";
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            ending = ending.empty() ? "\r" : "\r\n";
        }
        lines.push_back({std::string(text), std::string(ending)});
        content.remove_prefix(lf == std::string_view::npos ? content.size() : lf + 1);
    }
    return lines;
}

// The leading number of a value as C's atof reads it, in the C locale whatever the user's is; 0
// when there is none (a number too small for a double reads as 0, one too large as infinity).
double LeadingNumber(std::string_view value) {
    // The C locale is made once and kept, so '.' is always the decimal point. If it cannot be
    // made, every value reads as 0. The text passes through FullWidthToAscii first.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string text = FullWidthToAscii(value);
    return cLocale ? ::strtod_l(text.c_str(), nullptr, cLocale) : 0;
}

// Truncates toward zero and clamps to the int32 range: "3.9" gives 3, "-2.5" gives -2, "1e20"
// gives 2147483647. NaN and text with no number give 0.
std::int32_t LeadingInt(std::string_view value) {
    double number = std::trunc(LeadingNumber(value));
    if (std::isnan(number)) return 0;
    if (number >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (number <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(number);
}

// Linear search; the first key equal ignoring ASCII case wins, so "FOV" finds fov.
const Field* FindField(std::string_view key) {
    for (const Field& field : kFields) {
        if (text::EqualsIgnoreAsciiCase(field.key, key)) return &field;
    }
    return nullptr;
}

// Chooses the parse by member type. A list value is read as a JSON array and becomes empty when it
// does not parse.
void Store(OptionsRecord& record, const Field& field, std::string_view value) {
    struct Visitor {
        OptionsRecord& record;
        std::string_view value;
        void operator()(std::string OptionsRecord::*m) const { record.*m = std::string(value); }
        void operator()(std::int32_t OptionsRecord::*m) const { record.*m = LeadingInt(value); }
        void operator()(double OptionsRecord::*m) const { record.*m = LeadingNumber(value); }
        void operator()(std::vector<std::string> OptionsRecord::*m) const {
            ParseJsonTextArray(value, record.*m);
        }
    };
    std::visit(Visitor{record, value}, field.member);
}

// Whether the line's value already is the field's value (numbers compared as numbers), so the
// line can stay byte for byte as the game wrote it ("fov:0.0" is not turned into "fov:0").
bool SameValue(const Field& field, std::string_view oldValue, std::string_view newValue) {
    if (std::holds_alternative<double OptionsRecord::*>(field.member) ||
        std::holds_alternative<std::int32_t OptionsRecord::*>(field.member)) {
        bool isNumber = oldValue.find_first_of("0123456789") != std::string_view::npos;
        return isNumber && LeadingNumber(oldValue) == LeadingNumber(newValue);
    }
    return oldValue == newValue;
}

// The value text of a field that is set; false when the field leaves its line alone.
bool Formatted(const OptionsRecord& record, const Field& field, std::string& out) {
    struct Visitor {
        const OptionsRecord& record;
        std::string& out;
        bool operator()(std::string OptionsRecord::*m) const {
            out = record.*m;
            return !out.empty();
        }
        bool operator()(std::int32_t OptionsRecord::*m) const {
            out = text::FormatInt(record.*m);
            return record.*m >= 0;
        }
        bool operator()(double OptionsRecord::*m) const {
            out = text::FormatDouble(record.*m);  // the shortest text that reads back the same
            return record.*m + 1 > 0.0000001;
        }
        bool operator()(std::vector<std::string> OptionsRecord::*m) const {
            const std::vector<std::string>& list = record.*m;
            if (!list.empty() && list.front() == "NULL") return false;
            // An empty list is written as "[]" and still counts as set.
            out = list.empty() ? "[]" : TextArrayToJson(list);
            return true;
        }
    };
    return std::visit(Visitor{record, out}, field.member);
}

}  // namespace

// With isolation the file lives in the version's folder. An empty folder gives "", which makes
// both ReadOptions and WriteOptions answer false.
std::string OptionsFilePath(bool isolation, std::string_view version) {
    if (!isolation) return files::JoinPath(gameDirectory(), "options.txt");
    std::string folder = VersionFolder(version);
    return folder.empty() ? std::string() : files::JoinPath(folder, "options.txt");
}

// Always yields exactly two pieces, split at the first separator: "fov:0.5:x" gives "fov" and
// "0.5:x". With no separator found, or an empty separator, the key is "" and the whole text is the
// value.
void SplitKeyValue(std::string_view text, std::string_view separator, std::vector<std::string>& pieces) {
    std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at == std::string_view::npos) {
        pieces = {std::string(), std::string(text)};
    } else {
        pieces = {std::string(text.substr(0, at)), std::string(text.substr(at + separator.size()))};
    }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text::EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Produces a compact array with no spaces, e.g. ["a","b"]; each element is escaped by
// AppendEscapedJsonString.
std::string TextArrayToJson(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) json += ',';
        json += '"';
        AppendEscapedJsonString(json, texts[i], false);
        json += '"';
    }
    return json + "]";
}

// The list is cleared first, so a value that does not parse leaves it empty. Elements are read by
// the index paths "[0]", "[1]" and so on.
void ParseJsonTextArray(std::string_view json, std::vector<std::string>& texts) {
    texts.clear();
    JsonValue value;
    if (!value.Create(json, true)) return;  // the game may write \u0027 and the like
    std::int32_t count = value.GetCount();
    for (std::int32_t i = 0; i < count; ++i) texts.push_back(value.GetString("[" + std::to_string(i) + "]"));
}

bool LauncherUtils::ReadOptions(OptionsRecord& record, bool isolation, const std::string& version) {
    const std::string path = OptionsFilePath(isolation, version);
    if (path.empty() || !files::IsRegularFile(path)) return false;
    std::optional<std::string> content = files::ReadFile(path);
    if (!content) return false;
    // Parsing into a fresh record leaves `record` untouched when reading fails. Fields absent from
    // the file keep OptionsRecord's own defaults.
    OptionsRecord read;
    std::vector<std::string> pieces;
    for (const Line& line : SplitLines(*content)) {
        if (line.text.empty()) continue;
        SplitKeyValue(line.text, ":", pieces);
        // Lines without ":" and lines starting with ":" give an empty key and are skipped; unknown
        // keys are ignored.
        if (pieces[0].empty()) continue;
        if (const Field* field = FindField(pieces[0])) Store(read, *field, pieces[1]);
    }
    record = std::move(read);
    return true;
}

bool LauncherUtils::WriteOptions(const OptionsRecord& record, bool isolation, const std::string& version) {
    const std::string path = OptionsFilePath(isolation, version);
    if (path.empty()) return false;
    std::string content;
    // A missing file starts from empty content, so no line matches and an empty file is written.
    // WriteOptions never adds a line for a field the file lacks.
    if (files::Exists(path)) {
        std::optional<std::string> read = files::ReadFile(path);
        if (!read) return false;  // never replace a file that could not be read
        content = std::move(*read);
    }
    std::vector<Line> lines = SplitLines(content);
    std::string value;
    for (Line& line : lines) {
        for (const Field& field : kFields) {
            // The prefix includes the ":", so a field "fov" does not match a line
            // "fovEffectScale:…". A rewritten line uses the table's spelling of the key.
            const std::string prefix = std::string(field.key) + ":";
            if (!StartsWithNoCase(line.text, prefix) || !Formatted(record, field, value)) continue;
            // Every line is checked against all fields; a line is replaced only when its value
            // differs by SameValue.
            if (!SameValue(field, std::string_view(line.text).substr(prefix.size()), value))
                line.text = prefix + value;
        }
    }
    std::string joined;
    joined.reserve(content.size() + 64);
    // Each line's own ending is restored, so "\r\n" and "\n" files keep their line breaks.
    for (const Line& line : lines) joined += line.text + line.ending;
    return files::WriteFileAtomic(path, joined);
}

// Sets every field of a new record to its unset marker, assigns it to `record` and returns a copy.
// Passing such a record to WriteOptions leaves every line as it was.
OptionsRecord LauncherUtils::BlankOptions(OptionsRecord& record) {
    OptionsRecord blank;
    struct Visitor {
        OptionsRecord& record;
        void operator()(std::string OptionsRecord::*m) const { (record.*m).clear(); }
        void operator()(std::int32_t OptionsRecord::*m) const { record.*m = -1; }
        void operator()(double OptionsRecord::*m) const { record.*m = -1.0; }
        void operator()(std::vector<std::string> OptionsRecord::*m) const { record.*m = {"NULL"}; }
    };
    for (const Field& field : kFields) std::visit(Visitor{blank}, field.member);
    record = blank;
    return blank;
}

}  // namespace orvane
