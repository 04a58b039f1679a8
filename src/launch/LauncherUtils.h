// The launching operations object: a class without fields with one global instance. Each
// operation is declared here and defined in the module of its topic, inside this library; the one
// a higher library performs (the download) is reached through a routine it installs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

struct JavaInstallation;
struct MemoryFigures;
struct ModInfo;
struct NewsEntry;
struct OptionsRecord;
struct SlideEntry;

// Single-file download: progress as (total bytes, bytes done, elapsed ms,
// bytes received in this call, finished 0/1), and what the metadata says the file is.
using DownloadProgressCallback = std::function<void(
    std::int64_t total, std::int64_t done, std::int64_t elapsedMs, std::int64_t received, int finished)>;
struct DownloadExpectation {
    std::string sha1;        // hex SHA-1, "" when unknown
    std::int64_t size = -1;  // bytes, -1 when unknown
};

class LauncherUtils {
  public:
    // The class has no fields: destroying releases nothing and a copy is just another instance.
    static void DestroyInstance() {}
    static LauncherUtils CopyInstance() { return LauncherUtils(); }

    // Java detection (JavaDetection.cpp). FindJava appends every runtime found, sorted by path,
    // and answers -1 when no Java home is known at all, else 0.
    static int FindJava(std::vector<JavaInstallation>& list);
    static std::string JavaBits(const std::string& javawPath);
    static int FindJavaOnPath(std::vector<std::string>& paths);
    static bool IsNewerVersion(const std::string& current, const std::string& candidate);

    // Memory (MemoryStatus.cpp).
    static int RecommendedHeap(const std::string& bits, MemoryFigures& figures);
    static int MemoryStatusMB(int kind);

    // External login (ExternalLogin.cpp). `serverUrl` is in and out: a skin-site address gains
    // (JavaAgentArgument) or loses (AuthServerUrl) one trailing "/". Other kinds than 1 and 2
    // answer "" and leave it alone.
    static std::string JavaAgentArgument(int kind, const std::string& jarPath, const std::string& serverId,
                                         std::string& serverUrl);
    static std::string AuthServerUrl(int kind, const std::string& serverId, std::string& serverUrl);

    // Installed versions (InstalledVersions.cpp). ListInstalledVersions appends the ids, sorted,
    // and answers how many it appended.
    static int ListInstalledVersions(std::vector<std::string>& names, bool includeEmpty = false);
    static std::string RootVersion(const std::string& version);
    static void VersionInfo(const std::string& version, bool& standsAlone, std::string& rootVersion);
    // True when the version's parent is installed and usable; otherwise false with a message
    // (`message` is left alone on true).
    static bool CheckVersionDependencies(const std::string& version, std::string& message);

    // Copies every file (not the sub-folders) of `source` into `target`, replacing existing
    // ones and creating `target` when missing; answers the number copied (FolderRoutines.cpp).
    static int CopyFolderFiles(const std::string& source, const std::string& target);

    // Installers (ForgeInstall.cpp, FabricInstall.cpp): the empty text on success, else a
    // message. `tempFolder` (optional) names the folder to extract into and receives the one used.
    static std::string InstallForgeFromJar(const std::string& jarPath, std::string* tempFolder = nullptr);
    static std::string InstallFabricFromPack(const std::string& packPath, std::string* tempFolder = nullptr);

    // Small operations (ProcessOps.cpp, WindowText.cpp, ModuleLog.cpp, UrlProtocol.cpp,
    // OwnResource.cpp).
    static void TrimWorkingSet();
    // `window` is a window id as a message parameter (WindowId::ToParam).
    static void SetWindowText(std::intptr_t window, const std::string& text);
    // An empty logFile means the game folder's "Vantri.log".
    static void AppendModuleLog(const std::string& line, const std::string& logFile = {},
                                bool withTime = false);
    static void RegisterUrlProtocol(const std::string& protocol, const std::string& icon,
                                    const std::string& command);
    static std::string ReadOwnResourceText();
    static bool WriteOwnResourceText(const std::string& exePath, const std::string& text);

    // The game options file (GameOptions.cpp): the version's own file with isolation, else the
    // shared one. ReadOptions answers false, leaving the record alone, when there is no file.
    static bool ReadOptions(OptionsRecord& record, bool isolation = false, const std::string& version = {});
    static bool WriteOptions(const OptionsRecord& record, bool isolation = false,
                             const std::string& version = {});
    // Sets the record to "nothing set" and answers another such record.
    static OptionsRecord BlankOptions(OptionsRecord& record);

    // Mods (Mods.cpp): the mods folder's files, archives (".jar", ".zip") apart from the rest.
    static void ListMods(bool isolation, const std::string& version, std::vector<std::string>& modFiles,
                         std::vector<std::string>& otherFiles, bool withPath = false);
    static bool ReadModInfo(const std::string& modPath, ModInfo& info, std::string& message);

    // Start-page content (defined in the downloads library, net/StartPageFetchers.cpp, beside
    // the request path; no routine of this library calls them). PortalSlides and ForumSlides
    // answer the number of entries (0 when none); NewsList -1 when the answer is not JSON;
    // RandomWallpaper the picture's bytes, empty when nothing came back.
    static int PortalSlides(std::vector<SlideEntry>& entries);
    static int NewsList(std::vector<NewsEntry>& entries);
    static int ForumSlides(std::vector<SlideEntry>& entries);
    static std::vector<std::uint8_t> RandomWallpaper(int type);

    // Single-file download (DownloadService.cpp). The downloads library does the work
    // (net/DownloadFile.h) and installs it here at start-up, so the launch reaches it without
    // depending on that library; until then every call answers 255 (no session). Result codes
    // in net/DownloadFile.h.
    static std::uint8_t DownloadFile(const std::string& url, const std::string& target,
                                     const DownloadProgressCallback& progress = {},
                                     std::optional<int> startOffset = std::nullopt,
                                     std::optional<std::string> userAgentSelector = std::nullopt,
                                     const DownloadExpectation& expected = {});
    using DownloadRoutine = std::uint8_t (*)(const std::string& url, const std::string& target,
                                             const DownloadProgressCallback& progress,
                                             std::optional<int> startOffset,
                                             std::optional<std::string> userAgentSelector,
                                             const DownloadExpectation& expected);
    static void SetDownloadRoutine(DownloadRoutine routine);
};

}  // namespace orvane
