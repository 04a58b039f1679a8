// Folder listing, text-array sorting, hidden commands and message pumping: the small free
// routines the launching module uses wherever it walks folders, runs a command or waits without
// freezing the window. Text arrays are std::vector<std::string> (TextArray).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "launch/TextUtils.h"

namespace orvane {

// The folder that holds the game folder and everything else the launcher keeps "beside the
// program": the program's folder when a ".minecraft" folder already stands there (a portable
// copy carried with its game), else $XDG_DATA_HOME/orvane, so an installed program never writes
// into its installation folder. Asked afresh at every call.
std::string ProgramDataFolder();

// The folder of the theme pack the program ships with, beside the program or installed.
inline constexpr std::string_view kThemePackFolderName = "OrvaneThemePack";
// The folder that holds what ships with the program (the theme pack folder): the program's
// folder when the pack stands there (a portable copy, or the build's own program), else
// <prefix>/share/orvane of a program installed as <prefix>/bin/orvane.
std::string ProgramShareFolder();
// The folder the installers make their work folder in: the program's folder when it is
// writable and holds the theme pack or the game folder (a portable copy), else
// $XDG_DATA_HOME/orvane (made when missing), so an installed program never writes into bin/.
std::string InstallerWorkParent();

// Appends the sub-folders of `folder` (names not beginning with "."), in the order the system
// lists them; answers the size of the whole array. A folder that cannot be read adds nothing.
int ListSubfolders(const std::string& folder, TextArray& names, bool withPath = false, bool sorted = false);
// Replaces `names` by the entries of `folder` that are not folders and match `pattern`
// (wildcards "*" and "?", letter case ignored; "*.*" matches every name, as it always has for
// this program); answers their number. Pumps pending messages after each name.
int ListFiles(const std::string& folder, std::string_view pattern, TextArray& names, bool withPath = false,
              bool sorted = false);
// Binary-insertion sort by byte order (caseSensitive false: ASCII letters compared as upper
// case); descending reverses the result.
void SortTextArray(TextArray& items, bool descending = false, bool caseSensitive = true);
void ReverseTextArray(TextArray& items);
// The text up to and including the last "/", or "" for a bare name.
std::string FolderOfPath(std::string_view path);
// Deletes one file (never a folder); failures are ignored.
void DeleteFilePath(const std::string& path);

// Runs the command line with the system shell (/bin/sh -c, as cmd.exe /c was used) without a
// terminal or input, and answers everything it printed on both streams, interleaved as it
// arrived. Pending messages of the calling thread are processed while it runs. "" when it
// cannot start.
std::string RunHiddenCommand(const std::string& command);

// Processes the calling thread's pending messages when it has input waiting.
void PumpIfInput();
// Processes the calling thread's pending messages until none is left.
void PumpMessages();
// Waits `amount` units (unit 0 ms, 1 s, 2 min, 3 h, any other value: that many ms per amount)
// while processing the calling thread's messages; always true. Without an amount and with
// unit 0 it waits without end.
bool WaitPumpingMessages(std::optional<int> amount = std::nullopt, int unit = 0);

}  // namespace orvane
