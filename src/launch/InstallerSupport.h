// Steps shared by the Forge and Fabric installers: the temporary folder they extract into, the
// extraction of the entries they want, and the version json they write.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvane {

class ZipReader;

// The folder an installer extracts into, removed with its contents when the object goes; only
// what the installer itself created is ever removed.
class InstallerTempFolder {
  public:
    // Left out (empty): a unique new folder in the program's writable folder. Named: the folder
    // when it does not exist yet (created here); when it exists, a unique new folder inside it, so
    // nothing of the caller's is ever emptied. `tempFolder` receives the folder used, ending in
    // "/". nullopt when no folder can be made.
    static std::optional<InstallerTempFolder> Make(std::string& tempFolder);

    InstallerTempFolder(InstallerTempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    // The folder held before goes with `other`.
    InstallerTempFolder& operator=(InstallerTempFolder&& other) noexcept {
        std::swap(path_, other.path_);
        return *this;
    }
    InstallerTempFolder(const InstallerTempFolder&) = delete;
    ~InstallerTempFolder();

    const std::string& path() const { return path_; }  // ends with "/"
    std::string File(std::string_view name) const { return path_ + std::string(name); }

  private:
    explicit InstallerTempFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

// The installers' first steps: opens the archive into `zip` (failure: `openFailedMessage`), then
// makes the temporary folder into `temp` (failure: "临时目录创建失败"); `tempFolder`, when given,
// names the folder and receives the one used (InstallerTempFolder::Make). "" when both are ready.
std::string StartInstaller(const std::string& archivePath, std::string* tempFolder,
                           std::string_view openFailedMessage, ZipReader& zip,
                           std::optional<InstallerTempFolder>& temp);

// Visits the archive's entries in order and extracts each one that `target` names a file for
// (a bare file name inside `folder`; empty: skip the entry). Entries stored as links are
// skipped. Answers the name of the first entry that failed, or nullopt when all went well.
std::optional<std::string> ExtractWantedEntries(ZipReader& zip, const InstallerTempFolder& folder,
                                                const std::function<std::string(const std::string&)>& target);

// The text of an extracted file as valid UTF-8; empty when it was not extracted.
std::string ReadExtractedText(const InstallerTempFolder& folder, std::string_view name);

// An id usable as a version folder name: not empty, not only dots, no "/", "\" or NUL.
bool IsUsableInstallerId(std::string_view id);

// The installers' answer when the version json cannot be written (a failure is never reported as
// success).
inline constexpr const char* kVersionWriteFailed = "写入版本Json失败";

// Writes <game folder>/versions/<id>/<id>.json (folders created, atomic replace).
bool WriteInstalledVersionJson(const std::string& id, const std::string& jsonText);

}  // namespace orvane
