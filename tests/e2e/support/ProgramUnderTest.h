// The real program started as a player would start it, on the test's own X server, with folders
// of its own: home, settings, data and the program folder, all under one temporary folder that
// lives as long as the object (so a restart finds what the last run stored). Every address the
// program could reach outside the machine goes to a closed local port; animations are off; the
// control dump, the file chooser and the address log are the test's. A program built with the
// sanitizers writes its reports into the temporary folder; each one fails the running test when
// the program is seen to end (a leak report comes only then).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "DumpView.h"
#include "Spawn.h"
#include "XServer.h"

namespace orvane::e2e {

using namespace std::chrono_literals;

class ProgramUnderTest {
  public:
    explicit ProgramUnderTest(const XServer& server);
    // Stops the program when it still runs (SIGTERM: its close sequence).
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // "NAME=value" for every later start (ORVANE_FILE_DIALOG, ORVANE_ENDPOINT_..., ...).
    void SetEnvironment(const std::string& line);
    // Starts the program and waits until it answers dump requests; false (see Failure) when it
    // does not start. A second start after the program ended is a restart with the same folders.
    bool Start();
    bool Running();
    // The exit status once it has ended within `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = 15s);
    // SIGTERM and wait for the end.
    std::optional<int> Terminate(std::chrono::milliseconds timeout = 15s);

    // Asks for a dump and waits for it; nullopt when none came in time or the program ended.
    std::optional<Dump> TakeDump(std::chrono::milliseconds timeout = 10s);
    // Takes dumps until `ready` holds for one; that dump, or nullopt after `timeout` (Failure
    // then holds the last dump's text).
    std::optional<Dump> WaitForDump(const std::function<bool(const Dump&)>& ready,
                                    std::chrono::milliseconds timeout = 15s);
    // Waits for the settled welcome view: the start-up title is over and the window takes input.
    // The first welcome comes before the settings are read (and the window is about to refuse
    // input): only the welcome after the reading title, or after the window was seen disabled,
    // is the settled one.
    std::optional<Dump> WaitForSettledWelcome(std::chrono::milliseconds timeout = 30s);

    // A value of the program's settings store under HKEY_CURRENT_USER (key as "Software\\Quorrel").
    std::string StoredSetting(std::string_view key, std::string_view name) const;
    std::uint32_t StoredNumber(std::string_view key, std::string_view name) const;

    pid_t Pid() const { return pid_; }
    const std::string& Root() const { return root_; }
    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& Home() const { return home_; }
    const std::string& ConfigHome() const { return configHome_; }
    const std::string& DataHome() const { return dataHome_; }
    const std::string& UrlLog() const { return urlLog_; }
    // What the program printed (every run so far).
    std::string Log() const;
    // Why the last start or wait failed, with the program's output and the last dump.
    std::string Failure() const;

  private:
    bool ListensForDumps() const;
    // Notes the wait status of a run that ended, and fails the test on each sanitizer report.
    void Ended(int status);
    template <typename Read>
    auto InSettingsStore(Read read) const;

    const XServer& server_;
    std::string root_;
    std::string programFolder_;
    std::string home_;
    std::string configHome_;
    std::string dataHome_;
    std::string dumpPath_;
    std::string urlLog_;
    std::string logPath_;
    std::string sanitizerFolder_;
    Environment extra_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string failure_;
};

}  // namespace orvane::e2e
