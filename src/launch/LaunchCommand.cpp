#include "launch/LaunchCommand.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>

#include <sys/stat.h>

#include "launch/JavaDetection.h"
#include "launch/JvmArguments.h"
#include "launch/LibraryLists.h"
#include "launch/ResolvedVersion.h"
#include "launch/TextUtils.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

namespace orvane {
namespace {

LaunchCommand Refusal(int code, std::string_view message, std::string* errorText = nullptr) {
    LaunchCommand command;
    command.code = code;
    command.message = std::string(message);
    if (errorText) *errorText = command.message;
    return command;
}

// The value a placeholder stands for, and whether its name is matched ignoring case.
struct Placeholder {
    std::string value;
    bool ignoreCase;
};
using PlaceholderTable = std::vector<std::pair<std::string, Placeholder>>;

// Fills the placeholders of one argument in a single scan: a value put in is never searched
// again, so a player name that looks like "${auth_access_token}" stays a name.
std::string FillPlaceholders(const std::string& argument, const PlaceholderTable& table) {
    std::string out;
    std::size_t i = 0;
    while (i < argument.size()) {
        const std::size_t open = argument.find("${", i);
        const std::size_t close = open == std::string::npos ? open : argument.find('}', open + 2);
        if (close == std::string::npos) break;
        out.append(argument, i, open - i);
        const std::string_view name(argument.data() + open, close - open + 1);
        const Placeholder* found = nullptr;
        for (const auto& [key, placeholder] : table) {
            if (placeholder.ignoreCase ? text::EqualsIgnoreAsciiCase(key, name) : key == name) {
                found = &placeholder;
                break;
            }
        }
        out += found ? found->value : std::string(name);
        i = close + 1;
    }
    out.append(argument, i);
    return out;
}

// An empty element would put the working folder on the class path: a root version whose id
// gives no path (one read from a json that names a folder outside) adds no client jar.
// The jars of ListAllLibraries (only those present on disk with `existingOnly`), in its order.
std::string ClassPathOf(const ResolvedVersion& version, bool existingOnly) {
    std::string classPath;
    std::size_t length = version.clientJar.localPath.size();
    for (const LibraryList* list : {&version.libraries.natives, &version.libraries.others}) {
        for (const auto& entry : *list) length += entry.localPath.size() + 1;
    }
    classPath.reserve(length);
    for (const LibraryList* list : {&version.libraries.natives, &version.libraries.others}) {
        for (const auto& entry : *list) {
            if (existingOnly && !files::Exists(entry.localPath)) continue;
            classPath.append(entry.localPath).push_back(':');
        }
    }
    const std::string& clientJar = version.clientJar.localPath;
    if (clientJar.empty() && !classPath.empty()) classPath.pop_back();
    return classPath.append(clientJar);
}

std::string AgentJarPath(const std::string& agentArgument) {
    return TextBetween(agentArgument, "-javaagent:#引号", "#引号=");
}

// The agent option is one argument, -javaagent:<jar>=<server>: only the quotes around the jar
// path go, so blanks in the server value the player typed never split it into options of
// their own.
ArgumentList AgentArguments(std::string_view agentArgument) {
    std::string word = TrimBlanks(agentArgument);
    if (word.empty()) return {};
    std::erase(word, '"');
    return {word};
}

// What tells a file changed: its identity, size and modification time (following links).
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modified = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a file; `regular`, when given, tells whether it is a regular file.
std::optional<FileStamp> StampOf(const std::string& path, bool* regular = nullptr) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    if (regular) *regular = S_ISREG(st.st_mode);
    return FileStamp{st.st_dev, st.st_ino, st.st_size,
                     std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Whether `text` holds `word` in any ASCII case.
bool ContainsIgnoreAsciiCase(std::string_view text, std::string_view word) {
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        if (text::EqualsIgnoreAsciiCase(text.substr(at, word.size()), word)) return true;
    }
    return false;
}

void Append(ArgumentList& to, ArgumentList from) {
    for (auto& item : from) to.push_back(std::move(item));
}

// Appends the word as ShellQuote gives it, without a copy of its own (a class path runs to
// many kilobytes).
void AppendShellWord(std::string& out, std::string_view word, bool always) {
    static constexpr auto kSafe = [] {
        std::array<bool, 256> safe{};
        for (unsigned char c : std::string_view("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "0123456789_@%+=:,./-"))
            safe[c] = true;
        return safe;
    }();
    const bool safe = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return kSafe[static_cast<unsigned char>(c)];
    });
    if (safe && !always) {
        out.append(word);
        return;
    }
    out += '\'';
    for (char c : word) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    out += '\'';
}

// The command as one line of shell words, each argument quoted where it needs to be (all of
// them with `always`).
std::string ShellLine(std::string_view prefix, const std::string& java, const ArgumentList& arguments,
                      bool always) {
    std::size_t length = prefix.size() + java.size() + 3;
    for (const auto& argument : arguments) length += argument.size() + 3;
    std::string line;
    line.reserve(length);
    line.append(prefix);
    AppendShellWord(line, java, always);
    for (const auto& argument : arguments) {
        line += ' ';
        AppendShellWord(line, argument, always);
    }
    return line;
}

ArgumentList WindowAndServerArguments(const LaunchSettings& s) {
    ArgumentList arguments = SplitArguments(s.postArguments);
    const bool sized = !s.windowHeight.empty() && !s.windowWidth.empty();
    Append(arguments, {"--height", sized ? s.windowHeight : "480", "--width", sized ? s.windowWidth : "854"});
    if (!s.server.empty()) {
        const std::string host = TextLeftOf(s.server, ":");
        const std::string port = TextRightOf(s.server, ":");
        std::string bare = s.server;
        std::erase(bare, ':');
        if (!host.empty() && !port.empty()) {
            Append(arguments, {"--server", host, "--port", port});
        } else if (!bare.empty()) {
            Append(arguments, {"--server", bare, "--port", "25565"});
        }
    }
    return arguments;
}

// JavaMajorVersion for a java binary whose stamp the caller has just taken.
int JavaMajorVersionOf(const std::string& javaPath, const FileStamp& java) {
    // A launch asks for the same runtime each time: its release file is read again only when the
    // java binary or the release file changed since the last read.
    struct Known {
        FileStamp java;
        std::optional<FileStamp> release;  // none while the runtime has no release file
        std::string releasePath;
        int major = 0;
    };
    static std::mutex lock;
    static std::map<std::string, Known, std::less<>> known;
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = known.find(javaPath);
        if (found != known.end() && found->second.java == java &&
            StampOf(found->second.releasePath) == found->second.release)
            return found->second.major;
    }
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(javaPath, error);
    if (error) return 0;
    const std::string runtime = real.parent_path().parent_path().string();
    Known entry;
    entry.java = java;
    entry.releasePath = files::JoinPath(runtime, "release");
    entry.release = StampOf(entry.releasePath);
    const std::string version = ReleaseValue(runtime, "JAVA_VERSION");
    entry.major = text::ParseLeadingInt(version.rfind("1.", 0) == 0 ? version.substr(2) : version);
    std::lock_guard<std::mutex> guard(lock);
    return (known[javaPath] = std::move(entry)).major;
}

}  // namespace

int ParseMemoryText(std::string_view memory) {
    return text::ParseLeadingInt(FullWidthToAscii(memory));
}

int JavaMajorVersion(const std::string& javaPath) {
    const std::optional<FileStamp> java = StampOf(javaPath);
    return java ? JavaMajorVersionOf(javaPath, *java) : 0;
}

std::string RandomHexId() {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::random_device device;
    std::string id;
    // Each draw of the device gives 32 bits: eight digits.
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = device();
        for (int i = 0; i < 8; ++i, bits >>= 4) id += kDigits[bits & 15];
    }
    return id;
}

std::string ShellQuote(std::string_view word, bool always) {
    std::string quoted;
    AppendShellWord(quoted, word, always);
    return quoted;
}

LaunchCommand BuildLaunchCommand(const ResolvedVersion& version, const LaunchSettings& s,
                                 std::string* errorText) {
    if (s.playerName.empty()) return Refusal(kLaunchRefused, kMessageNoPlayerName);
    const int memory = ParseMemoryText(s.memory);
    if (memory <= 512) return Refusal(kLaunchRefused, kMessageBadMemory);
    bool javaIsFile = false;
    const std::optional<FileStamp> java = StampOf(s.javaPath, &javaIsFile);
    if (!java || !javaIsFile) return Refusal(kLaunchNoJava, kMessageNoJava);
    const std::string agentJar = AgentJarPath(s.agentArgument);
    if (!agentJar.empty() && !files::Exists(agentJar))
        return Refusal(kLaunchRefused, kMessageNoAgentJar, errorText);
    const std::string classPath = ClassPathOf(version, s.ignoreIncomplete);
    if (version.patched) return Refusal(kLaunchRefused, kMessagePatchedVersion, errorText);
    if (version.gameArguments.empty()) return Refusal(kLaunchNoGameArguments, kMessageNoGameArguments);

    const std::string launcherText = s.windowTitle.empty()
                                         ? std::string(kLauncherVersionText)
                                         : s.windowTitle + " - " + std::string(kLauncherVersionText);
    const std::string gameFolder = s.isolate ? VersionFolder(version.id) : gameDirectory();
    const std::string assets = AssetsFolder();
    ArgumentList gameArguments = RemoveDuplicateOptions(SplitArguments(version.gameArguments));
    // Only old versions name ${game_assets}: the others need not look for the legacy folder.
    std::string gameAssets = assets;
    if (std::any_of(gameArguments.begin(), gameArguments.end(), [](const std::string& argument) {
            return ContainsIgnoreAsciiCase(argument, "${game_assets}");
        })) {
        std::string legacyAssets = files::JoinPath(assets, "virtual", "legacy");
        if (files::IsDirectory(legacyAssets)) gameAssets = std::move(legacyAssets);
    }
    const std::string token = s.accessToken.empty() ? RandomHexId() : s.accessToken;
    const std::string uuid = s.uuid.empty() ? RandomHexId() : s.uuid;
    const PlaceholderTable table = {
        {"${auth_player_name}", {s.playerName, false}},
        {"${version_name}", {launcherText, false}},
        {"${version_type}", {launcherText, false}},
        {"${game_directory}", {gameFolder, false}},
        {"${assets_root}", {assets, false}},
        {"${game_assets}", {gameAssets, true}},
        {"${assets_index_name}", {version.assetIndex, true}},
        {"${auth_uuid}", {uuid, true}},
        {"${auth_session}", {token, true}},
        {"${auth_access_token}", {token, true}},
        {"${user_properties}", {"{}", true}},
        {"${user_type}", {"mojang", true}},
    };
    for (auto& argument : gameArguments) argument = FillPlaceholders(argument, table);

    const std::string nativesFolder = NativesFolder(version.id);
    LaunchCommand command;
    ArgumentList& a = command.arguments;
    a.reserve(32 + version.jvmArguments.size() + gameArguments.size());
    if (!ClientJarPath(version.parent).empty())
        a.push_back("-Dminecraft.client.jar=" + ClientJarPath(version.parent));
    Append(a, SplitArguments(s.jvmArguments));
    Append(a, SplitArguments(s.preArguments));
    // The concurrent mark-sweep collector is gone from Java 14 on, which then refuses to start.
    const int javaMajor = JavaMajorVersionOf(s.javaPath, *java);
    if (javaMajor > 0 && javaMajor <= 13) a.push_back("-XX:+UseConcMarkSweepGC");
    // One by one rather than from a list: a list's texts would be copied twice, and the class
    // path runs to many kilobytes.
    a.push_back("-Xmx" + std::to_string(memory) + "m");
    a.emplace_back("-Dfml.ignoreInvalidMinecraftCertificates=true");
    a.emplace_back("-Dfml.ignorePatchDiscrepancies=true");
    a.push_back("-XX:HeapDumpPath=" + std::string(kHeapDumpName));
    a.push_back("-Djava.library.path=" + nativesFolder);
    a.emplace_back("-cp");
    a.push_back(classPath);
    // ${version_name} names the client jar's file in a mod loader's list of jars to keep off
    // its module path, so it is the root version's id, whose jar the class path holds.
    const std::string libraries = LibrariesFolder();
    AppendJvmArguments(a, version.jvmArguments,
                       {{"${natives_directory}", nativesFolder},
                        {"${launcher_name}", kLauncherName},
                        {"${launcher_version}", kLauncherVersion},
                        {"${classpath}", classPath},
                        {"${classpath_separator}", ":"},
                        {"${library_directory}", libraries},
                        {"${version_name}", version.RootId()},
                        {"${game_directory}", gameFolder},
                        {"${assets_root}", assets}});
    Append(a, AgentArguments(s.agentArgument));
    a.push_back(version.mainClass);
    Append(a, WindowAndServerArguments(s));
    Append(a, std::move(gameArguments));

    command.displayText = ShellLine({}, s.javaPath, a, false);
    if (s.scriptForm) command.scriptText = ShellLine("#!/bin/sh\nexec ", s.javaPath, a, true) + "\n";
    return command;
}

LaunchCommand BuildLaunchCommand(const LaunchSettings& settings, std::string* errorText) {
    return BuildLaunchCommand(ResolveVersion(settings.version), settings, errorText);
}

}  // namespace orvane
