/*
 * Finds installed Java runtimes. JavaHomes collects the homes from the settings store, $JAVA_HOME
 * and each `java` on PATH with links resolved. FindJava takes every sibling folder of each home,
 * kept as a sorted set of canonical paths, and records each one holding an executable bin/java.
 * The version and bits of each record come from that runtime's release file. IsNewerVersion
 * compares dotted version texts part by part as numbers.
 */
#include "launch/JavaDetection.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "launch/FolderRoutines.h"
#include "launch/RegistryReads.h"
#include "launch/TextUtils.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

namespace stdfs = std::filesystem;

// The release file is read up to 1 MiB.
constexpr std::size_t kReleaseReadCap = 1u << 20;
constexpr const char* kJavaKey = "SOFTWARE\\JavaSoft\\Java Runtime Environment";

// Strips only spaces; tabs and newlines are kept.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// Stops at one character, so "/" stays "/" while "/usr/lib/jvm/" becomes "/usr/lib/jvm".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsExecutableFile(const std::string& path) {
    return files::IsRegularFile(path) && ::access(path.c_str(), X_OK) == 0;
}

// An empty result stands for any failure, such as a missing path or a broken link.
std::string Canonical(const std::string& path) {
    std::error_code ec;
    stdfs::path resolved = stdfs::canonical(path, ec);
    return ec ? std::string() : resolved.string();
}

// The folders of PATH in order; empty entries (the working folder) are not searched.
std::vector<std::string> PathFolders() {
    std::vector<std::string> folders;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    // Example: "a::b:" gives "a", then an empty entry that is skipped, then "b". The trailing
    // colon leaves an empty rest, which ends the loop.
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string_view folder = rest.substr(0, colon);
        if (!folder.empty()) folders.emplace_back(folder);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return folders;
}

// Every `java` executable on PATH, in PATH order.
std::vector<std::string> JavaOnPath() {
    std::vector<std::string> found;
    for (const auto& folder : PathFolders()) {
        std::string java = files::JoinPath(folder, "java");
        if (IsExecutableFile(java)) found.push_back(java);
    }
    return found;
}

// The Java homes to look beside: the registered one, $JAVA_HOME, and the runtime that each
// `java` on PATH belongs to (its real file's folder's parent).
std::vector<std::string> JavaHomes() {
    std::vector<std::string> homes;
    // The home is read only when a current version is registered. An empty answer is dropped later
    // by the erase_if.
    std::string version = ReadRegistryText64(4, std::string(kJavaKey) + "\\CurrentVersion");
    if (!version.empty())
        homes.push_back(ReadRegistryText64(4, std::string(kJavaKey) + "\\" + version + "\\JavaHome"));
    if (const char* javaHome = std::getenv("JAVA_HOME")) homes.emplace_back(javaHome);
    for (const auto& java : JavaOnPath()) {
        std::string real = Canonical(java);
        // Two folders up from the resolved file: /usr/lib/jvm/java-17/bin/java gives
        // /usr/lib/jvm/java-17.
        if (!real.empty()) homes.push_back(files::ParentFolder(files::ParentFolder(real)));
    }
    // Removes homes that are empty or only spaces, such as a JAVA_HOME that is set but blank.
    std::erase_if(homes, [](const std::string& home) { return Trimmed(home).empty(); });
    return homes;
}

// The sub-folders of `folder` (names beginning with "." left out) as canonical paths.
void AddSubfolders(const std::string& folder, std::set<std::string>& out) {
    TextArray found;
    ListSubfolders(folder, found, true);
    for (const auto& subfolder : found) {
        if (std::string real = Canonical(subfolder); !real.empty()) out.insert(real);
    }
}

// Skips leading whitespace and one "+", then reads the longest number at the start. A part with no
// number stays 0. For example, "17-ea" gives 17 and "0_292" gives 0.
double LeadingNumber(std::string_view part) {
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    double value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    return value;
}

// Every dot splits, so "1.8." gives "1", "8" and "", and an empty text gives one empty part.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t dot = text.find('.');
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

}  // namespace

// Matches the exact, case-sensitive texts only.
std::string BitsOfArch(const std::string& osArch) {
    if (osArch == "x86_64" || osArch == "amd64" || osArch == "aarch64") return "64";
    if (osArch == "i386" || osArch == "i586" || osArch == "i686" || osArch == "x86") return "32";
    return "";
}

std::string ReleaseValue(const std::string& runtimeFolder, const std::string& key) {
    std::string text =
        files::ReadFile(files::JoinPath(runtimeFolder, "release"), kReleaseReadCap).value_or("");
    // Cuts the text at the first NUL; with none, find gives npos and the min keeps the whole text.
    text.resize(std::min(text.size(), text.find('\0')));
    return TextBetween(text, key + "=\"", "\"");
}

// Appends to `list` without clearing it. It answers -1 only when no home was found, and otherwise
// 0, even when no runtime was added. The starting bits come from the first home's release file.
// Each home's parent is searched, so the home itself and all its siblings are candidates.
int LauncherUtils::FindJava(std::vector<JavaInstallation>& list) {
    std::vector<std::string> homes = JavaHomes();
    if (homes.empty()) return -1;
    JavaInstallation working;
    working.bits = BitsOfArch(ReleaseValue(WithoutTrailingSlashes(homes.front()), "OS_ARCH"));

    std::set<std::string> candidates;  // sorted, and one entry per runtime however it is reached
    for (const auto& home : homes) {
        std::string folder = WithoutTrailingSlashes(home);
        // A home that is not a folder adds no candidates.
        if (files::IsDirectory(folder)) AddSubfolders(files::ParentFolder(folder), candidates);
    }
    for (const auto& runtime : candidates) {
        std::string java = files::JoinPath(runtime, "bin", "java");
        if (IsFolderEmpty(runtime) || !IsExecutableFile(java)) continue;
        // One record is reused, so the version and path are overwritten for each runtime. A
        // missing release file leaves the version empty.
        working.version = ReleaseValue(runtime, "JAVA_VERSION");
        working.javawPath = java;
        // A runtime whose release file names no known architecture keeps the bits of the one
        // before it: runtimes installed side by side are normally of one architecture.
        if (std::string bits = BitsOfArch(ReleaseValue(runtime, "OS_ARCH")); !bits.empty())
            working.bits = bits;
        list.push_back(working);
    }
    return 0;
}

std::string LauncherUtils::JavaBits(const std::string& javawPath) {
    // Goes from bin/java up to the runtime folder, then answers "-1" when the architecture is
    // unknown.
    std::string runtime = files::ParentFolder(files::ParentFolder(javawPath));
    std::string bits = BitsOfArch(ReleaseValue(runtime, "OS_ARCH"));
    return bits.empty() ? "-1" : bits;
}

int LauncherUtils::FindJavaOnPath(TextArray& paths) {
    // Replaces whatever `paths` held before.
    paths = JavaOnPath();
    return static_cast<int>(paths.size());
}

// Equal texts are not newer. Otherwise the first common part whose numbers differ by more than
// 1e-7 decides. For example, current "17.0.2" and candidate "17.0.10" compare 10 against 2, so the
// candidate is newer. When all common parts match, the answer is true, so "1.8" and "1.8.0" each
// count as newer than the other.
bool LauncherUtils::IsNewerVersion(const std::string& current, const std::string& candidate) {
    if (current == candidate) return false;
    auto currentParts = SplitAtDots(current);
    auto candidateParts = SplitAtDots(candidate);
    std::size_t n = std::min(currentParts.size(), candidateParts.size());
    for (std::size_t i = 0; i < n; ++i) {
        double difference = LeadingNumber(candidateParts[i]) - LeadingNumber(currentParts[i]);
        if (difference > 0.0000001) return true;
        if (difference < -0.0000001) return false;
    }
    return true;
}

}  // namespace orvane
