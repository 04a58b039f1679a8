#include "launch/GameLaunch.h"

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <list>
#include <memory>
#include <mutex>

#include "launch/FolderRoutines.h"
#include "launch/LibraryLists.h"
#include "launch/NativeExtraction.h"
#include "launch/ResolvedVersion.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"
#include "platform/process/Process.h"

namespace orvane {
namespace {

constexpr std::size_t kErrorTailLines = 20;
// How long the end of an ended game's error output may take to arrive.
constexpr std::chrono::seconds kTailDeadline{10};

std::atomic<int> gLaunchedProcessId{0};

// A game started plainly: its error output is kept (bounded) until it ends, and it is reaped.
struct PlainGame {
    std::optional<process::Process> process;
    OutputTail errors;
    std::mutex lock;
    std::condition_variable endChanged;
    bool streamEnded = false;
    std::unique_ptr<process::PipeReader> reader;

    bool WaitForStreamEnd(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> guard(lock);
        return endChanged.wait_for(guard, timeout, [this] { return streamEnded; });
    }
};

struct PlainGames {
    std::mutex lock;
    std::list<std::shared_ptr<PlainGame>> games;

    void Add(std::shared_ptr<PlainGame> game) {
        std::lock_guard<std::mutex> guard(lock);
        games.remove_if([](const auto& g) { return g->reader->Finished(); });  // drop ended ones
        games.push_back(std::move(game));
    }
};

PlainGames& Games() {
    static PlainGames games;
    return games;
}

std::shared_ptr<PlainGame> StartPlainGame(const std::string& program, const ArgumentList& arguments,
                                          const std::string& workingFolder, std::string* error) {
    process::StartOptions options;
    options.argv.push_back(program);
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingFolder = workingFolder.empty() ? FolderOfPath(program) : workingFolder;
    options.error = process::Stream::kPipe;
    auto started = process::Process::Start(options, error);
    if (!started) return nullptr;
    auto game = std::make_shared<PlainGame>();
    process::UniqueFd errors = std::move(started->Error());
    game->process = std::move(started);
    PlainGame* raw = game.get();
    game->reader = std::make_unique<process::PipeReader>(
        std::move(errors), [raw](std::string_view chunk) { raw->errors.Append(chunk); },
        [raw] {
            std::lock_guard<std::mutex> guard(raw->lock);
            raw->streamEnded = true;
            raw->endChanged.notify_all();
        });
    Games().Add(game);
    return game;
}

std::string EarlyExitMessage(int exitCode, const std::string& tail) {
    std::string message = std::string(kMessageEarlyExit) + std::to_string(exitCode);
    if (!tail.empty()) message += "\n" + tail;
    return message;
}

void OpenGameLog(const std::string& logName) {
    std::string folder = files::JoinPath(gameDirectory(), "Log");
    if (!files::IsDirectory(folder)) CreateFolderPath(folder);
    launchoutput::SetLogName(logName);
    RollingLogFile& log = launchoutput::GameLog();
    log.Open(files::JoinPath(gameDirectory(), "Log"), logName, "log");
    log.Write(4, "--------------------" + ChineseDateTime(std::time(nullptr)) + "--------------------");
}

// The captured start. Answers the process id or 0 with errorText set.
int StartCaptured(const GameLaunchRequest& request, const ArgumentList& argv, const std::string& folder,
                  std::string& errorText) {
    ChildProcess& child = GlobalChildProcess();
    const int pid = child.Start(argv, folder, 1);
    if (pid == 0) {
        errorText = std::string(kMessageStartFailed) + child.StartError();
        return 0;
    }
    // Both streams are always read: a pipe nobody drains fills up and stops the game at its next
    // write, and an early end reports the tail of the error stream.
    child.StartReaders(true, true);
    if (child.WaitForExit(request.earlyExitWindow)) {
        child.WaitForReaders(kTailDeadline);
        errorText = EarlyExitMessage(child.ExitCode().value_or(-1),
                                     launchoutput::ErrorTail().LastLines(kErrorTailLines));
        return 0;
    }
    return pid;
}

int StartPlain(const GameLaunchRequest& request, const ArgumentList& argv, const std::string& folder,
               std::string& errorText) {
    std::string error;
    auto game = StartPlainGame(argv[0], ArgumentList(argv.begin() + 1, argv.end()), folder, &error);
    if (!game) {
        errorText = std::string(kMessageStartFailed) + error;
        return 0;
    }
    const int pid = game->process->Pid();
    if (game->process->WaitFor(request.earlyExitWindow)) {
        game->WaitForStreamEnd(kTailDeadline);
        errorText =
            EarlyExitMessage(game->process->ExitCode().value_or(-1), game->errors.LastLines(kErrorTailLines));
        return 0;
    }
    // Past the watch nothing asks for the process any more: dropping it hands the child to a
    // waiter that reaps it when it ends, so a finished game does not stay a zombie.
    game->process.reset();
    gLaunchedProcessId = pid;
    return pid;
}

}  // namespace

ChildProcess& GlobalChildProcess() {
    static ChildProcess child;
    return child;
}

int launchedProcessId() {
    return gLaunchedProcessId;
}

void StopOutputReaders() {
    GlobalChildProcess().Close();
}

int StartProcess(const std::string& program, const ArgumentList& arguments, const std::string& workingFolder,
                 std::string* error) {
    auto game = StartPlainGame(program, arguments, workingFolder, error);
    if (!game) return 0;
    const int pid = game->process->Pid();
    game->process.reset();  // reaped in the background when it ends
    return pid;
}

// The launch's steps, in their order:
//   1. end the readers of the previous captured launch and reset the launch's output keeping;
//   2. refuse when there is no Java at the path;
//   3. resolve the version once (every json of its chain read a single time);
//   4. build the command from it, refusing when the chain has no game arguments;
//   5. list the missing libraries;
//   6. open the game-output log when asked;
//   7. extract the natives (even when the launch is then refused);
//   8. refuse while libraries are missing (unless told to ignore it), or on a builder's message;
//   9. start Java in the working folder, plainly or captured, and watch its first seconds.
int LaunchGame(const GameLaunchRequest& request, std::string& errorText, std::string& commandLine) {
    const LaunchSettings& s = request.settings;
    StopOutputReaders();
    launchoutput::Reset();
    gLaunchedProcessId = 0;
    if (request.stdoutCallback) launchoutput::SetStdoutCallback(request.stdoutCallback);
    if (request.stderrCallback) launchoutput::SetStderrCallback(request.stderrCallback);
    errorText.clear();
    commandLine.clear();

    if (!files::IsRegularFile(s.javaPath)) {
        errorText = std::string(kMessageNoJava);
        return kLaunchNoJava;
    }
    const ResolvedVersion version = ResolveVersion(s.version);
    LaunchSettings plain = s;
    plain.scriptForm = false;
    const LaunchCommand command = BuildLaunchCommand(version, plain);
    commandLine = command.displayText;
    if (command.code == kLaunchNoGameArguments) {
        errorText = command.message;
        commandLine.clear();
        return kLaunchNoGameArguments;
    }
    LibraryList missing;
    ListMissingLibraries(version, missing);
    if (!request.logName.empty()) OpenGameLog(request.logName);
    const std::string workingFolder = s.isolate ? VersionFolder(s.version) : gameDirectory();
    ExtractNatives(version);
    if (!s.ignoreIncomplete && !missing.empty()) {
        errorText = std::string(kMessageMissingLibraries);
        commandLine.clear();
        return kLaunchMissingLibraries;
    }
    if (!command.built()) {
        errorText = command.message;
        commandLine.clear();
        return kLaunchRefused;
    }
    ArgumentList argv{s.javaPath};
    argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
    const bool captured = !request.logName.empty() || request.stdoutCallback || request.stderrCallback;
    return captured ? StartCaptured(request, argv, workingFolder, errorText)
                    : StartPlain(request, argv, workingFolder, errorText);
}

}  // namespace orvane
