/*
 * Registers a program as the handler of a URL scheme through freedesktop desktop files.
 * RegisterUrlProtocol checks the scheme and the texts, then writes an orvane-<scheme>.desktop
 * entry into the applications folder under the user's data home. It then makes that entry the
 * default for x-scheme-handler/<scheme> in mimeapps.list through SetIniValue, which rewrites one
 * key in one INI section. The entry is written before the list, so a failed entry write leaves the
 * list as it was.
 */
#include "launch/UrlProtocol.h"

#include <vector>

#include "launch/LauncherUtils.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxSchemeLength = 52;
// The size cap passed to ReadFile for mimeapps.list: 4 << 20 bytes, which is 4 MiB.
constexpr std::size_t kMimeListCap = 4u << 20;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Newlines and other control bytes would start new lines or keys inside the desktop entry, so any
// byte below 0x20, as well as DEL, counts.
bool HasControlBytes(std::string_view text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// A desktop-entry string value: backslashes doubled.
std::string EntryString(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// The program as one quoted argument of an Exec line: `"`, `` ` ``, `$` and `\` escaped for
// the quoting, "%" doubled for the field codes, then the string-value escaping on top.
std::string ExecArgument(std::string_view program) {
    // Example: /opt/my app/run becomes "/opt/my app/run" with the quotes, and 50% inside a path
    // becomes 50%%.
    std::string quoted = "\"";
    for (char c : program) {
        // A backslash is escaped here and doubled again by EntryString, so one backslash in the
        // path becomes four in the file.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return EntryString(quoted);
}

// Splits on '\n' only and keeps any '\r'. A final newline adds no empty line at the end.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

}  // namespace

// A scheme must start with a letter, followed by letters, digits, '+', '-' or '.', up to 52 bytes
// in all. "my-app+x" passes; "1app" and "my app" do not.
bool IsValidUrlScheme(std::string_view scheme) {
    if (scheme.empty() || scheme.size() > kMaxSchemeLength || !IsAsciiLetter(scheme.front())) return false;
    for (char c : scheme) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Lower-cased, so "MyApp" and "myapp" share one file, orvane-myapp.desktop.
std::string UrlHandlerEntryName(std::string_view scheme) {
    return "orvane-" + text::AsciiLowerCopy(scheme) + ".desktop";
}

// Replaces the first key line inside the section. Otherwise, the line goes at the section's end,
// before the next header. If there is no such section, a blank line, the header and the line are
// appended.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
    std::string header = "[" + std::string(section) + "]";
    // New lines take the file's own line ending.
    std::string cr = text.find("\r\n") != std::string_view::npos ? "\r" : "";
    std::string line = std::string(key) + "=" + std::string(value) + cr;
    std::vector<std::string> out;
    bool inSection = false, sectionSeen = false, done = false;
    for (std::string_view current : Lines(text)) {
        std::string_view bare = current;
        // The '\r' is cut only for comparison; the original line, with its ending, is what gets
        // copied.
        if (!bare.empty() && bare.back() == '\r') bare.remove_suffix(1);
        if (!bare.empty() && bare.front() == '[') {
            if (inSection && !done) {
                out.push_back(line);
                done = true;
            }
            // Headers must match exactly, so a header with extra spaces counts as another section.
            // A repeated section is entered again, but once the key is set it is not added a
            // second time.
            inSection = bare == header;
            sectionSeen = sectionSeen || inSection;
        } else if (inSection && !done && bare.starts_with(std::string(key) + "=")) {
            out.push_back(line);
            done = true;
            continue;
        }
        out.emplace_back(current);
    }
    if (inSection && !done) {
        out.push_back(line);
        done = true;
    }
    if (!sectionSeen) {
        // cr alone forms an empty line in this file's line ending. It separates the new section
        // unless the last line is already blank.
        if (!out.empty() && out.back() != cr) out.push_back(cr);
        out.push_back(header + cr);
        out.push_back(line);
    }
    std::string result;
    // Every line, including the last, ends in '\n', and already holds its '\r' when the file used
    // CRLF.
    for (const auto& l : out) result += l + "\n";
    return result;
}

void LauncherUtils::RegisterUrlProtocol(const std::string& protocol, const std::string& icon,
                                        const std::string& command) {
    // The scheme names a file and a MIME type, and every text goes into a line of a desktop
    // entry: anything that could break out of its place is refused.
    if (!IsValidUrlScheme(protocol) || HasControlBytes(icon) || HasControlBytes(command) || command.empty()) {
        return;
    }
    std::string folder = files::JoinPath(files::DataHome(), "applications");
    if (!files::CreateFolders(folder)) return;
    // The MIME type uses the lower-cased scheme, matching the entry's file name.
    std::string mimeType = "x-scheme-handler/" + text::AsciiLowerCopy(protocol);
    std::string entryName = UrlHandlerEntryName(protocol);
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + EntryString(protocol + "Protocol") +
                        "\nIcon=" + EntryString(icon) + "\nExec=" + ExecArgument(command) +
                        " %u\nMimeType=" + mimeType + ";\nNoDisplay=true\nTerminal=false\n";
    // If the entry cannot be written, the list is left untouched and never points at a missing
    // file.
    if (!files::WriteFileAtomic(files::JoinPath(folder, entryName), entry)) return;

    std::string listPath = files::JoinPath(folder, "mimeapps.list");
    // A list that does not exist yet starts empty, so the first registration creates it with its
    // section.
    std::optional<std::string> list =
        files::Exists(listPath) ? files::ReadFile(listPath, kMimeListCap) : std::optional<std::string>("");
    if (!list) return;  // never replace a list that could not be read
    // The function returns nothing, so a failed list write leaves the new entry in place without
    // reporting it.
    files::WriteFileAtomic(listPath, SetIniValue(*list, "Default Applications", mimeType, entryName));
}

}  // namespace orvane
