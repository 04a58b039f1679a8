/*
 * Holds the steps every installer shares. StartInstaller opens the archive, then has
 * InstallerTempFolder::Make create the working folder. ExtractWantedEntries copies the chosen
 * entries into that folder, ReadExtractedText reads them back, and WriteInstalledVersionJson
 * stores the resulting version json. The folder object owns the folder and removes it when it is
 * destroyed, so it must outlive every step that reads from it.
 */
#include "launch/InstallerSupport.h"

#include "launch/FolderRoutines.h"
#include "launch/NativeExtraction.h"
#include "launch/VersionChain.h"
#include "launch/ZipReader.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

constexpr std::string_view kTempPrefix = "VL";
// A cap on how much of an extracted file is read: 64 << 20 bytes, which is 64 MiB.
constexpr std::size_t kExtractedReadCap = 64u << 20;

// Appends "/" unless the path already ends with one, so an empty path becomes "/".
std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

// CreateFolderPath answering 1 means the named folder was created here, so it is used as is. 0
// means it already exists, so a unique folder is made inside it. Any other answer leaves `made`
// empty and gives nullopt. `tempFolder` is rewritten only on success.
std::optional<InstallerTempFolder> InstallerTempFolder::Make(std::string& tempFolder) {
    std::optional<std::string> made;
    if (tempFolder.empty()) {
        made = files::MakeUniqueTempFolder(kTempPrefix, InstallerWorkParent());
    } else {
        std::string named = tempFolder;
        int created = CreateFolderPath(named);
        if (created == 1) made = named;
        if (created == 0) made = files::MakeUniqueTempFolder(kTempPrefix, named);
    }
    if (!made) return std::nullopt;
    tempFolder = WithSlash(*made);
    return InstallerTempFolder(tempFolder);
}

// A moved-from object holds an empty path, so only the last owner removes the folder.
InstallerTempFolder::~InstallerTempFolder() {
    if (!path_.empty()) files::RemoveTree(path_);
}

// zlib is made available before the archive is opened. The caller's folder text is copied so Make
// can rewrite it, and the copy goes back even on failure, when it is unchanged.
std::string StartInstaller(const std::string& archivePath, std::string* tempFolder,
                           std::string_view openFailedMessage, ZipReader& zip,
                           std::optional<InstallerTempFolder>& temp) {
    EnsureZlibDll();
    if (!zip.Open(archivePath)) return std::string(openFailedMessage);
    std::string folderText = tempFolder ? *tempFolder : std::string();
    temp = InstallerTempFolder::Make(folderText);
    if (tempFolder) *tempFolder = folderText;
    return temp ? "" : "临时目录创建失败";
}

std::optional<std::string> ExtractWantedEntries(
    ZipReader& zip, const InstallerTempFolder& folder,
    const std::function<std::string(const std::string&)>& target) {
    int count = 0;
    if (!zip.EntryCount(count)) return std::nullopt;
    // The reader stays on the current entry, so EntryName, EntryIsLink and ExtractEntry all act on
    // entry i. The loop stops after `count` entries or as soon as the reader cannot advance.
    for (int i = 0; i < count; ++i) {
        std::string name;
        if (zip.EntryName(name) && !zip.EntryIsLink()) {
            std::string file = target(name);
            // The targets are fixed names chosen by the installer; nothing from the archive
            // becomes part of a path.
            if (!file.empty() && (!files::IsSafeFileName(file) || !zip.ExtractEntry(folder.File(file))))
                return name;
        }
        // Advances after every entry, skipped ones included.
        if (!zip.NextEntry()) break;
    }
    return std::nullopt;
}

std::string ReadExtractedText(const InstallerTempFolder& folder, std::string_view name) {
    return text::SanitizeUtf8(files::ReadFile(folder.File(name), kExtractedReadCap).value_or(""));
}

bool IsUsableInstallerId(std::string_view id) {
    // find_first_not_of gives npos for "", "." and "..", so empty and all-dot ids are refused
    // before the other checks.
    if (id.find_first_not_of('.') == std::string_view::npos) return false;
    return IsValidVersionId(id) && id.find('\\') == std::string_view::npos;
}

bool WriteInstalledVersionJson(const std::string& id, const std::string& jsonText) {
    std::string folder = VersionFolder(id);
    // An empty folder means the id gave no usable version folder, so the write fails before
    // anything is created.
    if (folder.empty() || !files::CreateFolders(folder)) return false;
    return files::WriteFileAtomic(VersionJsonPath(id), jsonText);
}

}  // namespace orvane
