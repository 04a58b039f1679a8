// ChildProcess: a program started with its standard input, output and error on pipes, whose
// output two reader threads hand to the launch's output keeping (LaunchOutput.h).
//
// Copies share one child. Close() stops the readers (they return promptly even while the child
// keeps running and writing) and closes the pipes; it never ends the child itself. A child that
// is no longer watched is reaped in the background when it ends.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "launch/GameArguments.h"
#include "launch/LaunchOutput.h"

namespace orvane {

// What the window system offers a ChildProcess: the root owner of a process's first top-level
// window, and typing a text into a window (true when every character was sent). The program
// installs the display's at start; without hooks MainWindow answers 0 and TypeText false.
struct ChildWindowHooks {
    std::function<long(int processId)> mainWindow;
    std::function<bool(long window, std::string_view text)> typeText;
};
void InstallChildWindowHooks(ChildWindowHooks hooks);

class ChildProcess {
  public:
    ChildProcess();

    void DestroyInstance() { Close(); }
    ChildProcess CopyInstance() const { return *this; }

    // Starts commandLine[0] with the rest as its arguments, in `workingFolder` (the launcher's
    // own folder stays as it is). Answers the process id, or 0 when the system refused; then
    // StartError() says why. A start after Close replaces the pipes and the process.
    int Start(const ArgumentList& commandLine, const std::string& workingFolder, int showValue = 1);
    std::string StartError() const;

    // Writes the text and a line end to the child's input in one write.
    void WriteLine(std::string_view text);
    // Types the text into the window (a press and a release per character); nothing waits for
    // the window's program to handle them. False for window 0 or a text the hook cannot type.
    bool TypeText(long window, std::string_view text);
    int ProcessId() const;
    bool IsRunning();
    long MainWindow();
    // Waits up to `timeout` for the child to end; true when it has. Its exit code afterwards.
    bool WaitForExit(std::chrono::milliseconds timeout);
    std::optional<int> ExitCode();

    // Reads one chunk (up to maxBytes) of the output or error stream, hands it to the launch's
    // output keeping and answers it; "" at the end of the stream, after Close, or on an error.
    std::string ReadStdout(int maxBytes = 256);
    std::string ReadStderr(int maxBytes = 256, OutputCallback callback = {});
    // Reads the chosen streams on threads of their own until each ends or Close stops them.
    void StartReaders(bool readStdout, bool readStderr);
    // Waits up to `timeout` for the started readers to reach the end of their streams.
    bool WaitForReaders(std::chrono::milliseconds timeout);

    void Close();

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace orvane
