// The launching operations object: a class without fields with one global instance. Each
// operation is declared here and defined in the module of its topic.
#pragma once

#include <string>
#include <vector>

namespace orvane {

struct JavaInstallation;
struct MemoryFigures;

class LauncherUtils {
  public:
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

    // Small operations (ProcessOps.cpp, ModuleLog.cpp, UrlProtocol.cpp, OwnResource.cpp).
    static void TrimWorkingSet();
    // An empty logFile means the game folder's "Vantri.log".
    static void AppendModuleLog(const std::string& line, const std::string& logFile = {},
                                bool withTime = false);
    static void RegisterUrlProtocol(const std::string& protocol, const std::string& icon,
                                    const std::string& command);
    static std::string ReadOwnResourceText();
    static bool WriteOwnResourceText(const std::string& exePath, const std::string& text);
};

}  // namespace orvane
