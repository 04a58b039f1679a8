/*
 * Helpers for the program's data folders, folder listing, text sorting, and running commands while
 * the calling thread keeps pumping its messages. The data folder is the program folder when it
 * holds ".minecraft", and otherwise a folder under the user's data home. Listing uses directory
 * iteration with error codes, so a folder that cannot be read yields no entries and throws
 * nothing. Both listing functions can sort their result with SortTextArray, a binary insertion
 * sort.
 */
#include "launch/FolderRoutines.h"

#include <fnmatch.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "launch/LauncherUtils.h"
#include "launch/NativeExtraction.h"
#include "platform/fs/Files.h"
#include "platform/process/Process.h"
#include "platform/pump/MessagePump.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

std::string WithSlash(const std::string& folder) {
    // An empty folder gives "/".
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// Calls `take(name, isFolder)` for every entry of the folder, in the system's order.
template <typename Take>
void ForEachEntry(const std::string& folder, Take take) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        // A failed step ends the listing; the entries already taken stay.
        if (error) return;
        std::error_code kindError;
        // The kind error is ignored: an entry whose kind cannot be read counts as a file.
        take(it->path().filename().string(), it->is_directory(kindError));
    }
}

int Compare(const std::string& a, const std::string& b, bool caseSensitive) {
    if (caseSensitive) return a.compare(b);
    std::string ua = a, ub = b;
    // Only ASCII a–z are uppercased, so case-insensitive order ignores case for ASCII letters
    // only.
    for (char& c : ua) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    for (char& c : ub) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return ua.compare(ub);
}

}  // namespace

std::string ProgramDataFolder() {
    std::string program = files::ProgramFolder();
    if (files::IsDirectory(files::JoinPath(program, ".minecraft"))) return program;
    return files::JoinPath(files::DataHome(), "orvane");
}

std::string ProgramShareFolder() {
    const fs::path program = files::ProgramFolder();
    if (files::IsDirectory((program / kThemePackFolderName).string())) return program.string();
    // For example, a program folder "/opt/x/bin" without a theme pack folder gives
    // "/opt/x/share/orvane".
    return (program.parent_path() / "share" / "orvane").string();
}

std::string InstallerWorkParent() {
    const std::string program = files::ProgramFolder();
    const bool portable = files::IsDirectory(files::JoinPath(program, kThemePackFolderName)) ||
                          files::IsDirectory(files::JoinPath(program, ".minecraft"));
    // A portable layout writes to WritableDataFolder. Otherwise the per-user folder is created
    // when missing.
    if (portable) return files::WritableDataFolder();
    const std::string data = files::JoinPath(files::DataHome(), "orvane");
    files::CreateFolders(data);
    return data;
}

int ListSubfolders(const std::string& folder, TextArray& names, bool withPath, bool sorted) {
    const std::string base = WithSlash(folder);
    ForEachEntry(folder, [&](const std::string& name, bool isFolder) {
        // Names starting with "." are skipped, and entries are appended to `names` without
        // clearing it first.
        if (isFolder && !name.empty() && name[0] != '.') names.push_back(withPath ? base + name : name);
    });
    if (sorted) SortTextArray(names);
    return static_cast<int>(names.size());
}

int ListFiles(const std::string& folder, std::string_view pattern, TextArray& names, bool withPath,
              bool sorted) {
    names.clear();
    const std::string base = WithSlash(folder);
    // "*.*" becomes "*", so names without a dot match too; FNM_CASEFOLD makes matching ignore
    // case.
    const std::string glob = pattern == "*.*" ? "*" : std::string(pattern);
    ForEachEntry(folder, [&](const std::string& name, bool isFolder) {
        if (isFolder || fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) != 0) return;
        names.push_back(withPath ? base + name : name);
        // Messages are pumped once for each matched file.
        PumpMessages();
    });
    if (sorted) SortTextArray(names);
    return static_cast<int>(names.size());
}

void SortTextArray(TextArray& items, bool descending, bool caseSensitive) {
    TextArray given = std::move(items);
    items.clear();
    for (auto& x : given) {
        const std::size_t n = items.size();
        // Fast paths: an item that is not less than the last is appended, so equal items keep
        // their arrival order; one not greater than the first is put at the front.
        if (n == 0 || Compare(x, items[n - 1], caseSensitive) >= 0) {
            items.push_back(std::move(x));
            continue;
        }
        if (Compare(x, items[0], caseSensitive) <= 0) {
            items.insert(items.begin(), std::move(x));
            continue;
        }
        // Positions are 1-based as the insertion rule is written: element k is items[k - 1].
        std::size_t hi = n, lo = 1, mid = (n + 1) / 2;
        while (hi - lo > 1) {
            // An exact match stops the search early, and x is then put just before the equal item.
            if (x == items[mid - 1]) break;
            if (Compare(x, items[mid - 1], caseSensitive) < 0) {
                hi = mid;
            } else {
                lo = mid;
            }
            mid = (hi + lo) / 2;
        }
        const std::size_t at = Compare(x, items[mid - 1], caseSensitive) <= 0 ? mid : mid + 1;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at - 1), std::move(x));
    }
    // Descending order is the ascending result reversed.
    if (descending) ReverseTextArray(items);
}

void ReverseTextArray(TextArray& items) {
    for (std::size_t i = 0; i < items.size() / 2; ++i) std::swap(items[i], items[items.size() - 1 - i]);
}

std::string FolderOfPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // The trailing slash is kept: "a/b/c.txt" gives "a/b/", and a path without a slash gives "".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

void DeleteFilePath(const std::string& path) {
    // Folders are never removed, and a failed removal is ignored.
    if (!files::IsDirectory(path)) {
        std::error_code error;
        fs::remove(path, error);
    }
}

int LauncherUtils::CopyFolderFiles(const std::string& source, const std::string& target) {
    TextArray names;
    // Only the files directly in the source are copied, not subfolders. The missing target folder
    // is created first.
    ListFiles(source, "*.*", names);
    if (!files::IsDirectory(target)) {
        std::string folder = target;
        CreateFolderPath(folder);
    }
    int copied = 0;
    for (const auto& name : names) {
        // The result counts only the copies that succeeded.
        if (files::CopyFile(files::JoinPath(source, name), files::JoinPath(target, name))) ++copied;
    }
    return copied;
}

std::string RunHiddenCommand(const std::string& command) {
    process::StartOptions options;
    // The command runs through the shell, and its error output shares the output pipe.
    options.argv = {"/bin/sh", "-c", command};
    options.output = process::Stream::kPipe;
    options.error = process::Stream::kStdoutPipe;
    auto child = process::Process::Start(options);
    // A start failure answers "", the same as a command that prints nothing.
    if (!child) return {};
    std::string printed;
    bool ended = false;
    while (!ended) {
        // Never blocks for long: the calling thread keeps processing its messages.
        const std::string chunk =
            process::ReadAvailable(child->Output().get(), std::chrono::milliseconds(0), ended);
        printed += chunk;
        // The command has ended and nothing more waits: done, even when something it started
        // in the background still holds the pipe open.
        if (chunk.empty() && !child->IsRunning()) {
            // Drains what is still buffered until a read returns empty.
            for (std::string rest;
                 !(rest = process::ReadAvailable(child->Output().get(), std::chrono::milliseconds(0), ended))
                      .empty();) {
                printed += rest;  // what it wrote just before it ended
            }
            break;
        }
        PumpIfInput();
        // Waits about 1 ms while pumping between polls.
        pump::WaitPumping(1);
    }
    return printed;
}

void PumpIfInput() {
    pump::PumpIfPendingInput();
}
void PumpMessages() {
    pump::PumpPending();
}

bool WaitPumpingMessages(std::optional<int> amount, int unit) {
    double unitMs = 1;
    // Unit codes: 0 milliseconds, 1 seconds, 2 minutes, 3 hours. Any other unit is taken as
    // milliseconds per amount, so amount 3 with unit 250 waits 750 ms.
    switch (unit) {
        case 0:
            unitMs = 1;
            break;
        case 1:
            unitMs = 1000;
            break;
        case 2:
            unitMs = 60000;
            break;
        case 3:
            unitMs = 3600000;
            break;
        default:
            unitMs = unit;
            break;
    }
    double total = 0;
    if (!amount && unit == 0) {
        // With no amount and unit 0 the total is huge, so the wait does not end in practice.
        total = 18000000.0 * 18000000.0;  // does not end in practice
    } else {
        // With no amount and another unit the total is 0, and a negative total also returns at
        // once.
        total = amount.value_or(0) * unitMs;
    }
    constexpr double kStepMs = 3600000;  // waited in steps, each one hour at most
    while (total > 0) {
        const double step = total < kStepMs ? total : kStepMs;
        // Each step fits in an int. For example, amount 5 with unit 3 is 18,000,000 ms, waited in
        // five steps of 3,600,000.
        pump::WaitPumping(static_cast<int>(step));
        total -= step;
    }
    // Always true.
    return true;
}

}  // namespace orvane
