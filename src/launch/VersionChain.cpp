/*
 * Keeps one process-wide game folder behind a mutex, builds each installed version's paths from
 * it, and walks a version's "inheritsFrom" links. Every path function reads gameDirectory()
 * afresh, so a SetGameDirectory call changes the paths of all later calls. ReadVersionChain reads
 * each json of the chain once, and GetVersionChain keeps only the ids of that walk.
 */
#include "launch/VersionChain.h"

#include <algorithm>
#include <mutex>

#include "data/ScriptJson.h"
#include "launch/FolderRoutines.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

std::string DefaultGameDirectory() {
    return files::JoinPath(ProgramDataFolder(), ".minecraft");
}

std::mutex& GameDirectoryLock() {
    static std::mutex lock;
    return lock;
}

std::string& GameDirectoryValue() {
    // Built on the first call. The only callers here hold GameDirectoryLock() while they use it.
    static std::string value = DefaultGameDirectory();
    return value;
}

}  // namespace

std::string gameDirectory() {
    std::lock_guard<std::mutex> guard(GameDirectoryLock());
    return GameDirectoryValue();
}

bool SetGameDirectory(std::string_view folder) {
    // The default is built before the lock is taken, so the lock covers only the assignment.
    std::string value = folder.empty() ? DefaultGameDirectory() : std::string(folder);
    std::lock_guard<std::mutex> guard(GameDirectoryLock());
    GameDirectoryValue() = std::move(value);
    return true;
}

bool IsValidVersionId(std::string_view id) {
    return files::IsSafeFileName(id);
}

std::string VersionFolder(std::string_view id) {
    if (!IsValidVersionId(id)) return {};
    return files::JoinPath(gameDirectory(), "versions", id);
}

std::string VersionJsonPath(std::string_view id) {
    if (!IsValidVersionId(id)) return {};
    return files::JoinPath(VersionFolder(id), std::string(id) + ".json");
}

std::string ClientJarPath(std::string_view id) {
    if (!IsValidVersionId(id)) return {};
    return files::JoinPath(VersionFolder(id), std::string(id) + ".jar");
}

std::string NativesFolder(std::string_view id) {
    if (!IsValidVersionId(id)) return {};
    return files::JoinPath(VersionFolder(id), std::string(id) + "-natives");
}

std::string LibrariesFolder() {
    return files::JoinPath(gameDirectory(), "libraries");
}
std::string AssetsFolder() {
    return files::JoinPath(gameDirectory(), "assets");
}

bool ReadVersionJson(std::string_view id, ScriptJson& json) {
    const std::string path = VersionJsonPath(id);
    std::optional<std::string> text;
    if (!path.empty()) text = files::ReadFile(path);
    // Version jsons are UTF-8, which is the program's own text form: no conversion.
    return json.Parse(text ? *text : std::string());
}

ParsedChain ReadVersionChain(std::string_view version) {
    ParsedChain chain;
    // The starting version always enters the chain. For a missing file or an invalid id,
    // ReadJsonTree gives an empty object, which has no "inheritsFrom", so the chain stays at one
    // entry.
    chain.push_back({std::string(version), ReadJsonTree(VersionJsonPath(version))});
    for (;;) {
        const JsonNode* inherits = Member(chain.back().Root(), "inheritsFrom");
        if (!inherits) break;
        std::string parent = PlainTextOf(inherits);
        // The walk stops at kMaxChainLength entries. With 32 ids already held, a 33rd parent is
        // not read.
        if (parent.empty() || chain.size() >= kMaxChainLength) break;
        const bool seen =
            std::any_of(chain.begin(), chain.end(), [&](const auto& v) { return v.id == parent; });
        // For example, A inherits B and B inherits A: at B, the parent "A" is already held, so the
        // chain ends as [A, B].
        if (seen) break;  // a cycle ends here
        // A parent whose json is missing is still appended, with an empty object, and the next
        // round finds no "inheritsFrom" there.
        JsonValue tree = ReadJsonTree(VersionJsonPath(parent));
        chain.push_back({std::move(parent), std::move(tree)});
    }
    return chain;
}

void GetVersionChain(std::string_view version, VersionChain& chain) {
    // Appends after whatever `chain` already holds and does not clear it first.
    for (auto& each : ReadVersionChain(version)) chain.push_back(std::move(each.id));
}

}  // namespace orvane
