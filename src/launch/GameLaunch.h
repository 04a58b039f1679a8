// Starting the game: LaunchGame checks the Java path, has the command built, refuses while
// libraries are missing, extracts the natives, chooses the working folder and starts Java.
//
// A plain start (no log name, no callbacks) records only the process id; a captured start runs
// the game as the global ChildProcess whose readers feed the launch's output keeping
// (LaunchOutput.h) and the game-output log. Either way the first seconds are watched: a Java
// that ends within them is reported as a failure with the end of its error output.
#pragma once

#include <chrono>
#include <string>

#include "launch/ChildProcess.h"
#include "launch/LaunchCommand.h"
#include "launch/LaunchOutput.h"

namespace orvane {

struct GameLaunchRequest {
    LaunchSettings settings;        // the command builder's inputs (scriptForm is not used)
    std::string logName;            // non-empty: log the game's output in <game folder>/Log
    OutputCallback stdoutCallback;  // each chunk of the game's output, on a reader thread
    OutputCallback stderrCallback;  // each chunk of its error output
    // How long a fresh game is watched for an early end.
    std::chrono::milliseconds earlyExitWindow{std::chrono::seconds(3)};
};

inline constexpr std::string_view kMessageStartFailed = "启动Java进程失败：";
inline constexpr std::string_view kMessageEarlyExit = "游戏进程已退出，退出码：";

// Answers the game's process id, a refusal code of LaunchCode (-1 .. -4), or 0 when the game
// did not start or ended at once; `errorText` then says why (empty on success).
// `commandLine` receives the built command's display text, empty when the launch is refused.
int LaunchGame(const GameLaunchRequest& request, std::string& errorText, std::string& commandLine);

// Stops the readers of the last captured launch and closes its pipes (the game keeps running).
void StopOutputReaders();

// Starts `program` with `arguments` in `workingFolder` (the program's own folder when empty),
// its output discarded and its error output kept for the launch's early-exit check; the child
// is reaped in the background. Answers the process id, or 0 with `error` set.
int StartProcess(const std::string& program, const ArgumentList& arguments,
                 const std::string& workingFolder = {}, std::string* error = nullptr);

ChildProcess& GlobalChildProcess();
int launchedProcessId();

}  // namespace orvane
