/*
 * Locates the mods folder, either the shared one or the version's own, and sorts its files into
 * archives and other files. It also reads a mod archive's mcmod.info into a ModInfo. ReadModInfo
 * walks the archive's entries until it reaches that file, reads it into memory and hands the text
 * to ModInfoFromText. ModInfoFromText takes the first quoted value after each known key.
 */
#include "launch/Mods.h"

#include <vector>

#include "launch/FolderRoutines.h"
#include "launch/LauncherUtils.h"
#include "launch/VersionChain.h"
#include "launch/ZipReader.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// "mcmod.info" is a few kilobytes; a larger entry is no mod description.
constexpr std::size_t kMaxInfoBytes = 4 * 1024 * 1024;

// Reads the open entry whole; false on a read error, a bad checksum or an oversized entry.
bool ReadOpenEntry(ZipReader& zip, std::string& text) {
    ByteArray chunk;
    for (;;) {
        int count = zip.ReadEntry(chunk);
        if (count < 0) return false;
        if (count == 0) break;
        text.append(reinterpret_cast<const char*>(chunk.data()), static_cast<std::size_t>(count));
        // The size check comes after the append, so the text may exceed the limit by one chunk
        // before false is returned.
        if (text.size() > kMaxInfoBytes) return false;
    }
    return zip.CloseEntry();
}

std::string QuotedValueAfter(const std::string& text, const std::string& lowerText, const std::string& key) {
    // The key is searched case-insensitively in lowerText, and its position is then used in
    // `text`, which relies on lowering leaving the length unchanged. For example, from "modid":
    // "abc" the value is "abc", the first quoted text after the key's closing quote.
    std::size_t at = lowerText.find("\"" + text::AsciiLowerCopy(key) + "\"");
    if (at == std::string::npos) return {};
    std::size_t open = text.find('"', at + key.size() + 2);
    if (open == std::string::npos) return {};
    std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos) return {};
    return text.substr(open + 1, close - open - 1);
}

}  // namespace

std::string ModsFolder(bool isolation, const std::string& version) {
    // With isolation, a version whose folder is unknown gives an empty path, and ListMods then
    // returns empty lists.
    if (!isolation) return files::JoinPath(gameDirectory(), "mods");
    std::string folder = VersionFolder(version);
    return folder.empty() ? std::string() : files::JoinPath(folder, "mods");
}

ModInfo ModInfoFromText(const std::string& raw) {
    const std::string text = text::SanitizeUtf8(raw);
    const std::string lower = text::AsciiLowerCopy(text);
    ModInfo info;
    info.modid = QuotedValueAfter(text, lower, "modid");
    info.description = QuotedValueAfter(text, lower, "description");
    info.name = QuotedValueAfter(text, lower, "name");
    info.version = QuotedValueAfter(text, lower, "version");
    info.url = QuotedValueAfter(text, lower, "url");
    info.mcversion = QuotedValueAfter(text, lower, "mcversion");
    return info;
}

void LauncherUtils::ListMods(bool isolation, const std::string& version, std::vector<std::string>& modFiles,
                             std::vector<std::string>& otherFiles, bool withPath) {
    // Both lists are cleared first, so each call replaces what the lists held before.
    modFiles.clear();
    otherFiles.clear();
    const std::string folder = ModsFolder(isolation, version);
    if (folder.empty()) return;
    TextArray names;
    ListFiles(folder, "*.*", names);
    for (const std::string& name : names) {
        const std::string extension = FileExtension(name);
        std::vector<std::string>& list = (extension == ".jar" || extension == ".zip") ? modFiles : otherFiles;
        list.push_back(withPath ? files::JoinPath(folder, name) : name);
    }
}

bool LauncherUtils::ReadModInfo(const std::string& modPath, ModInfo& info, std::string& message) {
    // The message is cleared, so a false answer with an empty message means no mcmod.info was
    // found.
    message.clear();
    ZipReader zip;
    EnsureZlibDll();
    if (!zip.Open(modPath)) {
        message = "打开MOD文件失败";
        return false;
    }
    int count = 0;
    // If the count cannot be read it stays 0, the loop does not run, and the answer is false.
    zip.EntryCount(count);
    for (int i = 0; i < count; ++i) {
        std::string name;
        // Only an entry named exactly "mcmod.info", at the archive's root and with the same case,
        // is taken.
        if (zip.EntryName(name) && name == "mcmod.info") {
            // Read into memory: no file is written, so no folder is made or removed.
            std::string text;
            bool read = zip.OpenEntry() && ReadOpenEntry(zip, text);
            // The archive is closed before the read result is checked, so both the success and the
            // failure paths close it.
            zip.Close();
            if (!read) {
                message = "创建缓存失败";
                return false;
            }
            info = ModInfoFromText(text);
            return true;
        }
        if (!zip.NextEntry()) break;
    }
    zip.Close();
    return false;
}

}  // namespace orvane
