/*
 * Picks a file through the first source that answers: the environment's fixed answer, the desktop
 * portal, zenity, then kdialog. Each program chooser is started with an argument vector built for
 * its own options. Its standard output is collected until it closes, and the exit code and output
 * become a ChooseFileResult.
 */
#include "platform/shell/FileChooser.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/process/Process.h"
#include "platform/shell/PortalChooser.h"
#include "platform/shell/ProgramSearch.h"

namespace orvane::shell {

namespace {

using Kind = ChooseFileResult::Kind;

// Patterns joined by single spaces: {"*.mp3", "*.ogg"} gives "*.mp3 *.ogg".
std::string JoinPatterns(const FileFilter& filter) {
    std::string joined;
    for (const auto& pattern : filter.patterns) {
        if (!joined.empty()) joined += ' ';
        joined += pattern;
    }
    return joined;
}

std::vector<std::string> ZenityArguments(const std::string& program, const ChooseFileRequest& request) {
    std::vector<std::string> argv = {program, "--file-selection"};
    if (!request.title.empty()) argv.push_back("--title=" + request.title);
    for (const auto& filter : request.filters) {
        // A filter named Music reads "--file-filter=Music | *.mp3 *.ogg".
        argv.push_back("--file-filter=" + filter.name + " | " + JoinPatterns(filter));
    }
    return argv;
}

std::vector<std::string> KdialogArguments(const std::string& program, const ChooseFileRequest& request) {
    // KDE's filter text: one "patterns|description" entry a line.
    std::string filters;
    for (const auto& filter : request.filters) {
        if (!filters.empty()) filters += '\n';
        filters += JoinPatterns(filter) + "|" + filter.name;
    }
    // kdialog takes the start folder (here the working directory) and the filter text as
    // positional arguments after the mode, so the filter text is passed even when empty.
    std::vector<std::string> argv = {program, "--getopenfilename", ".", filters};
    if (!request.title.empty()) argv.insert(argv.end(), {"--title", request.title});
    return argv;
}

ChooseFileResult Failed(std::string message) {
    return {Kind::kFailed, {}, std::move(message)};
}

// Runs a chooser and reads the chosen path from its standard output: exit code 0 with a path is
// a choice, exit code 1 a cancel (both zenity and kdialog answer so).
ChooseFileResult RunChooser(std::vector<std::string> argv) {
    process::StartOptions options;
    options.argv = std::move(argv);
    options.output = process::Stream::kPipe;
    std::string error;
    auto child = process::Process::Start(options, &error);
    if (!child) return Failed(options.argv.front() + ": " + error);

    std::string output;
    bool ended = false;
    while (!ended) output += process::ReadAvailable(child->Output().get(), std::chrono::seconds(1), ended);
    while (!child->WaitFor(std::chrono::seconds(1))) {
    }
    // An exit without a code counts as -1 and so as a failure.
    const int code = child->ExitCode().value_or(-1);
    if (code == 1) return {Kind::kCancelled, {}, {}};
    if (code != 0) return Failed(options.argv.front() + " ended with code " + std::to_string(code));

    // Only the one newline the chooser writes after the path is dropped.
    if (!output.empty() && output.back() == '\n') output.pop_back();
    // Success with no path is taken as a cancel.
    if (output.empty()) return {Kind::kCancelled, {}, {}};
    return {Kind::kChosen, std::move(output), {}};
}

std::optional<ChooseFileResult> AnswerFromEnvironment() {
    const char* answer = std::getenv("ORVANE_FILE_DIALOG");
    if (!answer || !*answer) return std::nullopt;
    // Only the exact lower-case word cancels; any other non-empty text is returned as the path
    // unchecked.
    if (std::string_view(answer) == "cancel") return ChooseFileResult{Kind::kCancelled, {}, {}};
    return ChooseFileResult{Kind::kChosen, answer, {}};
}

}  // namespace

ChooseFileResult ChooseFile(const ChooseFileRequest& request) {
    if (auto answer = AnswerFromEnvironment()) return *answer;
    // The portal answers nullopt when there is no session bus or no portal took the request, and
    // the program choosers are tried next.
    if (auto answer = ChooseFileWithPortal(request)) return *answer;
    if (const std::string zenity = FindProgram("zenity"); !zenity.empty()) {
        return RunChooser(ZenityArguments(zenity, request));
    }
    if (const std::string kdialog = FindProgram("kdialog"); !kdialog.empty()) {
        return RunChooser(KdialogArguments(kdialog, request));
    }
    return {Kind::kNoChooser, {}, "no file chooser is installed (zenity or kdialog)"};
}

}  // namespace orvane::shell
