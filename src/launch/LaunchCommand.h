// The launch command: the Java executable's argument vector for a version, an account and the
// launch settings, or the reason the game cannot start.
//
// The command is an argument vector (no shell, no quoting inside values). Its order:
//   [-Dminecraft.client.jar=<parent's jar>]        only for a version with "inheritsFrom"
//   <JVM arguments> <pre arguments>                 the typed fields, split by SplitArguments
//   [-XX:+UseConcMarkSweepGC]                       only for a Java of major version 13 or lower
//   -Xmx<memory>m -Dfml.ignoreInvalidMinecraftCertificates=true -Dfml.ignorePatchDiscrepancies=true
//   -XX:HeapDumpPath=MojangTricksIntelDriversForPerformance_javaw.exe_minecraft.exe.heapdump
//   -Djava.library.path=<natives folder> -cp <libraries and client jar, ":"-separated>
//   <"arguments.jvm" of the chain, parent first>   options the command already has left out
//   <agent argument> <main class> <post arguments> --height H --width W [--server S --port P]
//   <game arguments>                                placeholders filled per argument
#pragma once

#include <string>
#include <string_view>

#include "launch/GameArguments.h"

namespace orvane {

struct LaunchSettings {
    std::string version;   // installed version id
    std::string javaPath;  // the runtime's bin/java
    std::string playerName;
    std::string accessToken;    // empty: a random one
    std::string uuid;           // empty: a random one
    std::string memory;         // maximum heap in MB as typed ("2048", "2048m", full-width digits)
    std::string jvmArguments;   // typed free text
    std::string preArguments;   // typed free text
    std::string postArguments;  // typed free text
    std::string agentArgument;  // LauncherUtils::JavaAgentArgument's option, or empty
    std::string windowHeight;
    std::string windowWidth;
    std::string server;             // host or host:port to join at start
    bool isolate = false;           // the game runs in its version folder
    bool ignoreIncomplete = false;  // only libraries present on disk go on the class path
    std::string windowTitle;        // shown as the game's version text
    bool scriptForm = false;        // also make the shell-script form
};

// Refusal codes of a launch.
enum LaunchCode : int {
    kLaunchBuilt = 0,
    kLaunchMissingLibraries = -1,
    kLaunchNoGameArguments = -2,
    kLaunchNoJava = -3,
    kLaunchRefused = -4,
};

inline constexpr std::string_view kMessageNoPlayerName = "游戏昵称为空，请检查设置后重试";
inline constexpr std::string_view kMessageBadMemory = "物理内存分配错误，请检查设置是否正确";
inline constexpr std::string_view kMessageNoJava = "Java虚拟机不存在，请检查路径是否正常";
inline constexpr std::string_view kMessageNoAgentJar = "外置登录核心缺失，请检查其指定的位置是否正确";
inline constexpr std::string_view kMessagePatchedVersion = "启动核心不支持非官方体启动，若启动则需要转换格式";
inline constexpr std::string_view kMessageNoGameArguments = "取minecraftArguments失败";
inline constexpr std::string_view kMessageMissingLibraries = "Minecraft依赖库缺失，请补全后启动游戏";
inline constexpr std::string_view kLauncherName = "VL";
inline constexpr std::string_view kLauncherVersion = "2.6.328";
inline constexpr std::string_view kLauncherVersionText = "VL 2.6.328";
inline constexpr std::string_view kHeapDumpName =
    "MojangTricksIntelDriversForPerformance_javaw.exe_minecraft.exe.heapdump";

struct LaunchCommand {
    int code = kLaunchBuilt;
    std::string message;      // the refusal message; empty when built
    ArgumentList arguments;   // everything after the program
    std::string displayText;  // the program and its arguments as one shell-quoted line, for the UI
    std::string scriptText;   // with scriptForm: "#!/bin/sh\nexec '<java>' '<argument>' ...\n"
    bool built() const { return code == kLaunchBuilt; }
};

struct ResolvedVersion;

// `errorText`, when given, receives the message of the two refusals that name it (the agent
// jar missing, the patched form). The first form builds for `version` as resolved (and does not
// read settings.version); the second resolves settings.version first.
LaunchCommand BuildLaunchCommand(const ResolvedVersion& version, const LaunchSettings& settings,
                                 std::string* errorText = nullptr);
LaunchCommand BuildLaunchCommand(const LaunchSettings& settings, std::string* errorText = nullptr);

// The heap size in MB the memory text gives: full-width digits and blanks read as ASCII, then
// leading blanks, an optional sign and the leading digits ("2048m" gives 2048).
int ParseMemoryText(std::string_view memory);
// The major version of the Java runtime a bin/java belongs to (from its release file; "1.8.0"
// gives 8), or 0 when unknown.
int JavaMajorVersion(const std::string& javaPath);
// 32 random upper-case hexadecimal digits (an offline token or uuid).
std::string RandomHexId();
// A shell word: as it is when it holds only safe characters, else single-quoted.
std::string ShellQuote(std::string_view word, bool always = false);

}  // namespace orvane
