/*
 * Path and file helpers over POSIX calls and std::filesystem. Path strings are cut and joined by
 * plain "/" arithmetic without touching the disk, and the folder helpers read environment
 * variables with fallbacks. Writes and copies go to a temporary "<name>.tmp-<12 characters>"
 * beside the target, which is then renamed or linked into place; RemoveStaleTemporaries matches
 * exactly that pattern to clear leftovers. Reads stop at a byte cap, and JoinInside joins only
 * relative paths that IsSafeRelativePath accepts.
 */
#include "platform/fs/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace orvane::files {
namespace stdfs = std::filesystem;

namespace {

// An unset variable and an empty one both give the fallback.
std::string EnvOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : fallback;
}

std::string HomeFolder() {
    return EnvOr("HOME", "/tmp");
}

// A file written in place of another is first "<name>.tmp-<12 random letters or digits>".
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kRandomSuffixLength = 12;

// Each thread seeds its own engine once from random_device; each of the 12 characters is one of
// 36, and a name already taken shows up as EEXIST to the callers that create with O_EXCL or mkdir.
std::string RandomSuffix() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out(kRandomSuffixLength, '0');
    for (char& c : out) c = kDigits[engine() % 36];
    return out;
}

// Loops because write may take fewer bytes than asked, and retries a call cut off by a signal; any
// other error answers false with only part of the data written.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// Trims trailing slashes from a, keeping a lone "/", and leading slashes from b: "a//" and "/b"
// give "a/b", while "/" and "b" give "/b" because no second slash follows the root.
std::string JoinPath(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    while (a.size() > 1 && a.back() == '/') a.remove_suffix(1);
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    std::string out;
    out.reserve(a.size() + 1 + b.size());
    out.append(a);
    if (a != "/") out += '/';
    out.append(b);
    return out;
}

std::string ProgramFolder() {
    if (const char* dir = std::getenv("ORVANE_PROGRAM_DIR"); dir && *dir) {
        std::string out(dir);
        while (out.size() > 1 && out.back() == '/') out.pop_back();
        return out;
    }
    std::error_code ec;
    // When the link can't be read, the current working folder is answered instead.
    stdfs::path exe = stdfs::read_symlink("/proc/self/exe", ec);
    if (ec) return stdfs::current_path(ec).string();
    return exe.parent_path().string();
}

std::string ConfigHome() {
    return EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config");
}
std::string DataHome() {
    return EnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share");
}

// The fallback folder is created on every call that reaches it.
std::string WritableDataFolder() {
    std::string program = ProgramFolder();
    if (::access(program.c_str(), W_OK) == 0) return program;
    std::string data = JoinPath(DataHome(), "orvane");
    CreateFolders(data);
    return data;
}

bool Exists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsEmptyDirectory(const std::string& path) {
    if (!IsDirectory(path)) return false;
    std::error_code ec;
    stdfs::directory_iterator it(path, ec);
    return !ec && it == stdfs::directory_iterator();
}

std::optional<std::uintmax_t> FileSize(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(st.st_size);
}

// A dot that starts the name does not count, so "a/.bashrc" gives ""; only the last dot counts, so
// "b.tar.gz" gives ".gz".
std::string Extension(std::string_view path) {
    std::string name = FileName(path);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return "";
    return name.substr(dot);
}

std::string FileName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// "a/b/c" gives "a/b", "/c" gives "/" and "c" gives "".
std::string ParentFolder(std::string_view path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return "";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

bool ReadFileInto(const std::string& path, std::string& text, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Folders are refused outright and a regular file over the cap is refused before any read;
    // other kinds, such as pipes, are held to the cap while they are read.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) ||
        (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > maxBytes)) {
        ::close(fd);
        return false;
    }
    // Read straight into the answer: a regular file's size is known, so one read with a byte of
    // room to spare normally takes it all, and coming short of that room marks its end (as it
    // does for regular files); anything else grows the text as it comes, up to a read of none.
    const bool regular = S_ISREG(st.st_mode);
    std::size_t filled = 0;
    // Example: a 10-byte file gets 11 bytes of room, and a read of 10 falls short of 11, ending
    // the loop without a second read.
    text.resize(regular ? static_cast<std::size_t>(st.st_size) + 1 : 65536);
    for (;;) {
        // Doubles the buffer but never past maxBytes + 1, so a byte beyond the cap can be read and
        // noticed.
        if (filled == text.size()) text.resize(std::min(text.size() * 2, maxBytes + 1));
        const std::size_t room = text.size() - filled;
        ssize_t n = ::read(fd, text.data() + filled, room);
        if (n < 0 && errno == EINTR) continue;
        // A file that grew past the cap since fstat, or a non-regular input longer than maxBytes,
        // fails here with text emptied.
        if (n < 0 || filled + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            text.clear();
            return false;
        }
        filled += static_cast<std::size_t>(n);
        // A read of none always ends; for a regular file, so does a read shorter than the room
        // offered.
        if (n == 0 || (regular && static_cast<std::size_t>(n) < room)) break;
    }
    ::close(fd);
    text.resize(filled);
    return true;
}

std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes) {
    std::string text;
    if (!ReadFileInto(path, text, maxBytes)) return std::nullopt;
    return text;
}

bool WriteFileAtomic(const std::string& path, std::string_view data, unsigned mode) {
    if (path.empty()) return false;
    // A file that is replaced keeps its permissions (a private file stays private); fchmod
    // because the umask trims what open() sets.
    struct stat old;
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    const mode_t keptMode = replacing ? (old.st_mode & 07777) : static_cast<mode_t>(mode);
    std::string temp = path + std::string(kTemporaryInfix) + RandomSuffix();
    // O_EXCL refuses a file already at the temporary name, so a name collision fails the write
    // instead of sharing that file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, keptMode);
    if (fd < 0) return false;
    // fsync comes before rename so the new contents are on disk before the name points at them.
    bool ok = (!replacing || ::fchmod(fd, keptMode) == 0) && WriteAll(fd, data) && ::fsync(fd) == 0;
    // close runs even after an earlier failure, and its own error also fails the write.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Only names that are exactly the file name, ".tmp-" and 12 lower-case letters or digits are
// candidates, so other files in the folder are left alone; a folder that can't be listed answers
// 0.
int RemoveStaleTemporaries(const std::string& path, std::chrono::seconds olderThan) {
    const std::string prefix = FileName(path) + std::string(kTemporaryInfix);
    std::string folder = ParentFolder(path);
    if (folder.empty()) folder = ".";
    const auto cutoff = stdfs::file_time_type::clock::now() - olderThan;
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : stdfs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + kRandomSuffixLength || !name.starts_with(prefix)) continue;
        if (!std::all_of(name.begin() + prefix.size(), name.end(),
                         [](char c) { return std::isdigit(c) || (c >= 'a' && c <= 'z'); }))
            continue;
        std::error_code entryError;
        // Symbolic links and anything that is not a regular file are skipped.
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
        const auto written = entry.last_write_time(entryError);
        // Example: with olderThan at 60 seconds, a file written 30 seconds ago is newer than the
        // cutoff and is kept.
        if (entryError || written > cutoff) continue;
        if (stdfs::remove(entry.path(), entryError)) ++removed;
    }
    return removed;
}

// The copy lands under a temporary name first, so a reader of `to` never sees a half-written file.
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
    if (!IsRegularFile(from)) return false;
    // This early check only saves work; the link() below is what refuses an existing target.
    if (failIfExists && Exists(to)) return false;
    std::string temp = to + std::string(kTemporaryInfix) + RandomSuffix();
    std::error_code ec;
    if (!stdfs::copy_file(from, temp, stdfs::copy_options::overwrite_existing, ec)) {
        stdfs::remove(temp, ec);
        return false;
    }
    if (failIfExists) {
        // link() refuses an existing target, so a racing creator is not overwritten.
        bool ok = ::link(temp.c_str(), to.c_str()) == 0;
        ::unlink(temp.c_str());
        // The temporary name is removed either way; after a successful link the copy lives on
        // under `to`.
        return ok;
    }
    if (::rename(temp.c_str(), to.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool CreateFolders(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    stdfs::create_directories(path, ec);
    return IsDirectory(path);
}

bool RemoveTree(const std::string& path) {
    // "link/" and "link/." name the folder a symbolic link points to; without those endings
    // only the link itself goes, never what it points to.
    std::string target = path;
    // Example: "dir/" and "dir/." both become "dir", while "/" stays "/".
    while (target.size() > 1 && (target.back() == '/' || target.ends_with("/."))) {
        target.pop_back();
    }
    if (target.empty()) return false;
    std::error_code ec;
    stdfs::remove_all(target, ec);
    struct stat st;
    // Success means lstat finds nothing there, so a path that never existed also answers true.
    return ::lstat(target.c_str(), &st) != 0;
}

// Tries up to 100 random names; a name already taken is retried, any other mkdir error ends the
// search at once. The folder is made with mode 0700.
std::optional<std::string> MakeUniqueTempFolder(std::string_view prefix, const std::string& parent) {
    std::string base = parent.empty() ? EnvOr("TMPDIR", "/tmp") : parent;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = JoinPath(base, std::string(prefix) + "-" + RandomSuffix());
        if (::mkdir(candidate.c_str(), 0700) == 0) return candidate;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// A failed creation leaves path_ empty, which valid() reports and the destructor skips.
ScopedTempFolder::ScopedTempFolder(std::string_view prefix, const std::string& parent)
    : path_(MakeUniqueTempFolder(prefix, parent).value_or("")) {}

ScopedTempFolder::~ScopedTempFolder() {
    if (!path_.empty()) RemoveTree(path_);
}

bool IsSafeRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // "<=" lets the element after the last slash be checked too: "a/" yields an empty final
    // element and fails, while "a/b" passes.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view element = relative.substr(start, end - start);
        if (element.empty() || element == "." || element == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> JoinInside(std::string_view root, std::string_view relative) {
    if (!IsSafeRelativePath(relative)) return std::nullopt;
    return JoinPath(root, relative);
}

// "a/b" is a safe relative path but not a file name, because of its slash.
bool IsSafeFileName(std::string_view name) {
    return IsSafeRelativePath(name) && name.find('/') == std::string_view::npos;
}

}  // namespace orvane::files
