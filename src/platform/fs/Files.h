// Files and folders: paths use "/", writes are atomic, reads are capped.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::files {

inline constexpr std::size_t kDefaultReadCap = 256u << 20;  // 256 MiB

// Joins two path pieces with exactly one "/" between them; an empty piece adds nothing.
std::string JoinPath(std::string_view a, std::string_view b);
template <typename... Rest>
std::string JoinPath(std::string_view a, std::string_view b, std::string_view c, Rest... rest) {
    return JoinPath(JoinPath(a, b), c, rest...);
}

// The folder that holds the running program (from /proc/self/exe), without a trailing "/".
// ORVANE_PROGRAM_DIR overrides it (tests).
std::string ProgramFolder();
// The program folder when it is writable, otherwise $XDG_DATA_HOME/orvane (created on demand).
std::string WritableDataFolder();
// $XDG_CONFIG_HOME or ~/.config; $XDG_DATA_HOME or ~/.local/share.
std::string ConfigHome();
std::string DataHome();

bool Exists(const std::string& path);  // a file, folder or anything else
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
bool IsEmptyDirectory(const std::string& path);  // false when it is not a folder
std::optional<std::uintmax_t> FileSize(const std::string& path);

// Extension of the last path element, dot included (".json"), or "" when it has none.
std::string Extension(std::string_view path);
// The last path element ("b.json" of "a/b.json").
std::string FileName(std::string_view path);
// Everything before the last "/" ("" when there is none).
std::string ParentFolder(std::string_view path);

// Reads a whole file; nullopt when it can't be read or is larger than `maxBytes`.
std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes = kDefaultReadCap);
// The same into `text`, whose memory is reused (a reader of many files keeps one buffer); false,
// with `text` empty, when the file can't be read or is too large.
bool ReadFileInto(const std::string& path, std::string& text, std::size_t maxBytes = kDefaultReadCap);

// Writes to a temporary file beside `path`, flushes it to disk and renames it over `path`.
// On failure the old file is untouched and no temporary file remains. `mode` applies to a
// newly created file.
bool WriteFileAtomic(const std::string& path, std::string_view data, unsigned mode = 0644);

// Removes the temporary files that WriteFileAtomic (or CopyFile) left beside `path` when the
// program died mid-write, if they were last written more than `olderThan` ago (a younger one
// may belong to a save under way in another process). Answers how many went.
int RemoveStaleTemporaries(const std::string& path, std::chrono::seconds olderThan);

// Copies a regular file, replacing the target unless `failIfExists` (atomic on the target side).
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists = false);

bool CreateFolders(const std::string& path);  // true when the folder exists afterwards
bool RemoveTree(const std::string& path);     // true when nothing remains

// A new folder with a unique name under `parent` (the system temporary folder when empty).
std::optional<std::string> MakeUniqueTempFolder(std::string_view prefix, const std::string& parent = "");

// A unique temporary folder that is removed with its contents when the object goes.
class ScopedTempFolder {
  public:
    explicit ScopedTempFolder(std::string_view prefix = "orvane", const std::string& parent = "");
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;
    const std::string& path() const { return path_; }
    bool valid() const { return !path_.empty(); }

  private:
    std::string path_;
};

// True when `relative` names something inside its root: not empty, not absolute, no "." or
// ".." element, no empty element, no backslash and no NUL byte.
bool IsSafeRelativePath(std::string_view relative);
// Joins `relative` to `root` when it is safe; nullopt otherwise.
std::optional<std::string> JoinInside(std::string_view root, std::string_view relative);
// True when `name` is a single safe path element (no "/", not "." or "..", not empty).
bool IsSafeFileName(std::string_view name);

}  // namespace orvane::files
