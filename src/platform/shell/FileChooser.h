// Asking the user for one existing file to open.
//
// The desktop's own chooser is used: the desktop portal over the session bus when one answers,
// else zenity or kdialog found on PATH, started with an argument vector (never a shell). When
// none is there the answer says so, and the caller tells the user.
//
// ORVANE_FILE_DIALOG=<path>|cancel: answers with <path> (or as if cancelled) without opening
// anything, so tests can drive the program's choices.
#pragma once

#include <string>
#include <vector>

namespace orvane::shell {

struct FileFilter {
    std::string name;                   // e.g. "Music"
    std::vector<std::string> patterns;  // e.g. {"*.mp3", "*.ogg"}
};

struct ChooseFileRequest {
    std::string title;                // empty: the chooser's own title
    std::vector<FileFilter> filters;  // empty: every file
};

struct ChooseFileResult {
    enum class Kind {
        kChosen,     // `path` holds the chosen file
        kCancelled,  // the user closed the chooser without a choice
        kNoChooser,  // no portal answered and neither zenity nor kdialog is installed
        kFailed,     // the chooser could not be started or ended with an error; `message` says why
    };
    Kind kind = Kind::kCancelled;
    std::string path;
    std::string message;
};

// Waits until the user has chosen or cancelled.
ChooseFileResult ChooseFile(const ChooseFileRequest& request);

}  // namespace orvane::shell
