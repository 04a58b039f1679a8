/*
 * Keeps each root's settings as a text hive file under the user's configuration folder. Every read
 * loads and parses the whole file under a process-wide mutex. Every write goes through Modify:
 * process mutex, then an exclusive lock file, then load, edit and an atomic save, so concurrent
 * writers in this process or another instance do not lose each other's changes. Key paths have
 * leading and trailing backslashes removed, and key and value names are compared with ASCII
 * letters case-insensitive.
 */
#include "platform/registry/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>

#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

namespace orvane::registry {
namespace {

// 16 MiB, the cap handed to files::ReadFile; a failed read makes LoadHive return nullopt.
constexpr std::size_t kHiveReadCap = 16u << 20;

// Serializes every load and save in this process and guards the set in RemoveStaleTemporariesOnce.
std::mutex& StoreMutex() {
    static std::mutex mutex;
    return mutex;
}

// "\Software\Quorrel\" becomes "Software\Quorrel".
std::string_view TrimBackslashes(std::string_view key) {
    while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    return key;
}

bool SameName(std::string_view a, std::string_view b) {
    return text::EqualsIgnoreAsciiCase(a, b);
}

// A key's path is one line of the hive file: a line break in it would hand the key's values to
// the key above it.
bool IsStorableKey(std::string_view key) {
    return !key.empty() && key.find_first_of("\r\n") == std::string_view::npos;
}

// True when `path` is `key` itself or a key below it.
bool IsAtOrBelow(std::string_view path, std::string_view key) {
    if (path.size() < key.size() || !SameName(path.substr(0, key.size()), key)) return false;
    // "Software\Q\Sub" is at or below "software\q", but "Software\Qx" is not, because the
    // character after the prefix must be a backslash.
    return path.size() == key.size() || path[key.size()] == '\\';
}

// A save that died between writing its temporary copy and renaming it leaves the copy behind
// (every setting in it). The first time this process opens a hive, such copies go; one younger
// than this may be another instance's save under way.
constexpr std::chrono::minutes kStaleTemporaryAge{5};

void RemoveStaleTemporariesOnce(const std::string& path) {
    static std::set<std::string> opened;  // guarded by StoreMutex
    if (opened.insert(path).second) files::RemoveStaleTemporaries(path, kStaleTemporaryAge);
}

// The hive as stored; an empty hive when the file does not exist, nullopt when it exists but
// cannot be read (a write must not replace what it could not read).
std::optional<Hive> LoadHive(Root root) {
    std::string path = HiveFilePath(root);
    RemoveStaleTemporariesOnce(path);
    // A missing file reads as an empty hive, so the first write creates it.
    if (!files::Exists(path)) return Hive{};
    auto text = files::ReadFile(path, kHiveReadCap);
    if (!text) return std::nullopt;
    return ParseHive(*text);
}

bool SaveHive(Root root, const Hive& hive) {
    std::string path = HiveFilePath(root);
    std::string folder = files::ParentFolder(path);
    // A newly created folder is made owner-only; the results of both chmod calls are not checked.
    if (!files::IsDirectory(folder)) {
        if (!files::CreateFolders(folder)) return false;
        ::chmod(folder.c_str(), 0700);
    }
    if (!files::WriteFileAtomic(path, FormatHive(hive), 0600)) return false;
    ::chmod(path.c_str(), 0600);
    return true;
}

HiveKey* FindKey(Hive& hive, std::string_view key) {
    auto it = std::find_if(hive.keys.begin(), hive.keys.end(),
                           [&](const HiveKey& k) { return SameName(TrimBackslashes(k.path), key); });
    return it == hive.keys.end() ? nullptr : &*it;
}

HiveValue* FindValue(HiveKey& key, std::string_view name) {
    auto it = std::find_if(key.values.begin(), key.values.end(),
                           [&](const HiveValue& v) { return SameName(v.name, name); });
    return it == key.values.end() ? nullptr : &*it;
}

// An exclusive lock on "<hive>.lock" for one read-change-write of the hive: another instance's
// change in between would otherwise be lost when this one renames its copy over it. Without a
// lock file (the folder is not writable) the change goes ahead unlocked and fails at the write.
class HiveFileLock {
  public:
    explicit HiveFileLock(const std::string& hivePath) {
        const std::string folder = files::ParentFolder(hivePath);
        if (!files::IsDirectory(folder) && files::CreateFolders(folder)) ::chmod(folder.c_str(), 0700);
        // O_NOFOLLOW refuses a symbolic link at the lock path. If open fails, fd_ stays negative
        // and no lock is held. flock blocks until no other holder remains, and its result is not
        // checked.
        fd_ = ::open((hivePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~HiveFileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    }
    HiveFileLock(const HiveFileLock&) = delete;
    HiveFileLock& operator=(const HiveFileLock&) = delete;

  private:
    int fd_ = -1;
};

// Loads the hive, lets `change` edit it and saves it when `change` says it changed something.
bool Modify(Root root, const std::function<bool(Hive&)>& change) {
    // The process mutex comes first, then the file lock, and only then the load, so the hive read
    // is the latest saved one.
    std::lock_guard lock(StoreMutex());
    HiveFileLock fileLock(HiveFilePath(root));
    auto hive = LoadHive(root);
    if (!hive) return false;
    // When `change` reports no change, nothing is written and the call still counts as a success.
    if (!change(*hive)) return true;
    return SaveHive(root, *hive);
}

bool WriteValue(Root root, std::string_view key, HiveValue value) {
    key = TrimBackslashes(key);
    if (!IsStorableKey(key)) return false;
    return Modify(root, [&](Hive& hive) {
        HiveKey* found = FindKey(hive, key);
        if (!found) found = &hive.keys.emplace_back(HiveKey{std::string(key), {}, {}});
        // The stored name's spelling is kept, so writing "NC" over "nc" changes only the value.
        if (HiveValue* existing = FindValue(*found, value.name)) {
            value.name = existing->name;
            *existing = std::move(value);
        } else {
            found->values.push_back(std::move(value));
        }
        return true;
    });
}

}  // namespace

ByteArray Value::Data() const {
    if (type == ValueType::Dword) {
        // Little-endian, as REG_DWORD data: 0x01020304 gives bytes 04 03 02 01.
        return ByteArray{static_cast<std::uint8_t>(dword), static_cast<std::uint8_t>(dword >> 8),
                         static_cast<std::uint8_t>(dword >> 16), static_cast<std::uint8_t>(dword >> 24)};
    }
    ByteArray data = ToBytes(text);
    // String data ends with a terminating zero byte.
    data.push_back(0);
    return data;
}

std::string RootName(Root root) {
    switch (root) {
        case Root::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case Root::CurrentConfig:
            return "HKEY_CURRENT_CONFIG";
        case Root::CurrentUser:
            return "HKEY_CURRENT_USER";
        case Root::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case Root::Users:
            return "HKEY_USERS";
    }
    // A value outside the enum falls back to the current user's name.
    return "HKEY_CURRENT_USER";
}

std::string HiveFilePath(Root root) {
    // For example ConfigHome()/orvane/registry/HKEY_CURRENT_USER.reg, one file per root.
    return files::JoinPath(files::ConfigHome(), "orvane", "registry", RootName(root) + ".reg");
}

std::optional<Value> ReadValue(Root root, std::string_view key, std::string_view name) {
    key = TrimBackslashes(key);
    std::lock_guard lock(StoreMutex());
    auto hive = LoadHive(root);
    if (!hive) return std::nullopt;
    HiveKey* found = FindKey(*hive, key);
    if (!found) return std::nullopt;
    HiveValue* value = FindValue(*found, name);
    if (!value) return std::nullopt;
    // The text can be moved out because `hive` is this call's own copy.
    return Value{value->type, std::move(value->text), value->dword};
}

std::string ReadString(Root root, std::string_view key, std::string_view name) {
    auto value = ReadValue(root, key, name);
    // A missing value, a wrong type or an unreadable file all give "", the same as a stored empty
    // text; ReadDword likewise gives 0.
    return value && value->type == ValueType::String ? value->text : std::string();
}

std::uint32_t ReadDword(Root root, std::string_view key, std::string_view name) {
    auto value = ReadValue(root, key, name);
    return value && value->type == ValueType::Dword ? value->dword : 0;
}

std::optional<std::vector<HiveValue>> ReadValues(Root root, std::string_view key) {
    key = TrimBackslashes(key);
    std::lock_guard lock(StoreMutex());
    auto hive = LoadHive(root);
    if (!hive) return std::nullopt;
    HiveKey* found = FindKey(*hive, key);
    // A missing key gives an empty list; only an unreadable file gives nullopt.
    if (!found) return std::vector<HiveValue>{};
    return std::move(found->values);
}

bool KeyExists(Root root, std::string_view key) {
    key = TrimBackslashes(key);
    std::lock_guard lock(StoreMutex());
    auto hive = LoadHive(root);
    if (!hive) return false;
    // The empty path stands for the root itself, which exists whenever the file can be read.
    if (key.empty()) return true;
    return std::any_of(hive->keys.begin(), hive->keys.end(),
                       [&](const HiveKey& k) { return IsAtOrBelow(TrimBackslashes(k.path), key); });
}

bool WriteString(Root root, std::string_view key, std::string_view name, std::string_view text) {
    return WriteValue(root, key, HiveValue{std::string(name), ValueType::String, std::string(text), 0});
}

bool WriteDword(Root root, std::string_view key, std::string_view name, std::uint32_t number) {
    return WriteValue(root, key, HiveValue{std::string(name), ValueType::Dword, {}, number});
}

bool CreateKey(Root root, std::string_view key) {
    key = TrimBackslashes(key);
    if (!IsStorableKey(key)) return false;
    return Modify(root, [&](Hive& hive) {
        // An existing key counts as success without a save.
        if (FindKey(hive, key)) return false;
        hive.keys.push_back(HiveKey{std::string(key), {}, {}});
        return true;
    });
}

bool UpdateValues(
    Root root, std::string_view key,
    const std::function<std::vector<ValueChange>(const std::vector<HiveValue>& stored)>& changes) {
    key = TrimBackslashes(key);
    if (!IsStorableKey(key)) return false;
    return Modify(root, [&](Hive& hive) {
        HiveKey* found = FindKey(hive, key);
        // The callback sees the stored values, or an empty list for a missing key; an empty batch
        // writes nothing, so the key is not created.
        const std::vector<ValueChange> batch = changes(found ? found->values : std::vector<HiveValue>{});
        if (batch.empty()) return false;
        if (!found) found = &hive.keys.emplace_back(HiveKey{std::string(key), {}, {}});
        auto& values = found->values;
        for (const ValueChange& change : batch) {
            // Looked up again for each change, so later changes in the batch see the effect of
            // earlier ones.
            HiveValue* existing = FindValue(*found, change.name);
            if (!change.value) {
                // A change without a value deletes the first value of that name; the pointer is
                // turned back into an index to erase it.
                if (existing) values.erase(values.begin() + (existing - values.data()));
                continue;
            }
            HiveValue value{existing ? existing->name : change.name, change.value->type, change.value->text,
                            change.value->dword};
            if (existing)
                *existing = std::move(value);
            else
                values.push_back(std::move(value));
        }
        return true;
    });
}

bool DeleteValue(Root root, std::string_view key, std::string_view name) {
    key = TrimBackslashes(key);
    return Modify(root, [&](Hive& hive) {
        HiveKey* found = FindKey(hive, key);
        if (!found) return false;
        auto& values = found->values;
        // Removes every value of that name, including duplicates read from the file; when none
        // matched, nothing is saved.
        auto kept = std::remove_if(values.begin(), values.end(),
                                   [&](const HiveValue& v) { return SameName(v.name, name); });
        if (kept == values.end()) return false;
        values.erase(kept, values.end());
        return true;
    });
}

bool DeleteKey(Root root, std::string_view key) {
    key = TrimBackslashes(key);
    // An empty path would match every key, so it is refused.
    if (key.empty()) return false;
    return Modify(root, [&](Hive& hive) {
        // Removes the key and every key below it, keeping the order of the others.
        auto kept = std::remove_if(hive.keys.begin(), hive.keys.end(), [&](const HiveKey& k) {
            return IsAtOrBelow(TrimBackslashes(k.path), key);
        });
        if (kept == hive.keys.end()) return false;
        hive.keys.erase(kept, hive.keys.end());
        return true;
    });
}

}  // namespace orvane::registry
