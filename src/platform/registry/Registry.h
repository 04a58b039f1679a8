// The settings store that stands in for the registry: roots (hives), keys with a path of
// backslash-separated names, and REG_SZ / REG_DWORD values. Each hive is one file in
// $XDG_CONFIG_HOME/orvane/registry/ named after the hive ("HKEY_CURRENT_USER.reg"), written
// atomically with mode 0600. Key and value names compare without regard to ASCII case, as the
// registry's do, and keep the spelling they were created with.
//
// Every call reads the hive file anew and a change rewrites it at once, so a value written is
// on disk when the call returns. Calls are serialised within the process, and a change holds a
// lock file beside the hive so that two instances never interleave their read and write.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/HiveFile.h"
#include "platform/text/Bytes.h"

namespace orvane::registry {

enum class Root {
    ClassesRoot,
    CurrentConfig,
    CurrentUser,
    LocalMachine,
    Users,
};

struct Value {
    ValueType type = ValueType::String;
    std::string text;         // ValueType::String
    std::uint32_t dword = 0;  // ValueType::Dword

    // The value's data as the registry hands it out: a text with its terminating zero, or the
    // number's four bytes, least significant first.
    ByteArray Data() const;
};

// "HKEY_CURRENT_USER" and so on.
std::string RootName(Root root);
// The file that holds a hive.
std::string HiveFilePath(Root root);

// nullopt when the key or the value does not exist. An empty name means the default value.
std::optional<Value> ReadValue(Root root, std::string_view key, std::string_view name);
// The text of a REG_SZ value; empty when it is missing or of another type.
std::string ReadString(Root root, std::string_view key, std::string_view name);
// The number of a REG_DWORD value; 0 when it is missing or of another type.
std::uint32_t ReadDword(Root root, std::string_view key, std::string_view name);
// Every value of the key in one reading of the hive; empty when the key does not exist, nullopt
// when the hive cannot be read.
std::optional<std::vector<HiveValue>> ReadValues(Root root, std::string_view key);
bool KeyExists(Root root, std::string_view key);

// Writes create the key (and the keys above it) when it is missing. False when the hive file
// cannot be written; the stored hive is then unchanged.
bool WriteString(Root root, std::string_view key, std::string_view name, std::string_view text);
bool WriteDword(Root root, std::string_view key, std::string_view name, std::uint32_t number);
bool CreateKey(Root root, std::string_view key);
// One change of a batch: a value to write, or (no value) a value to remove.
struct ValueChange {
    std::string name;
    std::optional<Value> value;
};

// Applies every change to the key in one write of the hive file, so a reader or a crash sees
// all of them or none. `changes` receives the key's values as stored (name and value) and
// answers the changes to make. False when the hive cannot be read or written; the stored hive is
// then unchanged.
bool UpdateValues(
    Root root, std::string_view key,
    const std::function<std::vector<ValueChange>(const std::vector<HiveValue>& stored)>& changes);

// True when the value is gone afterwards.
bool DeleteValue(Root root, std::string_view key, std::string_view name);
// Removes the key with its sub-keys and values; true when it is gone afterwards.
bool DeleteKey(Root root, std::string_view key);

}  // namespace orvane::registry
