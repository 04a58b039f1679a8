// Reading one settings-store value from a root code and a "key\value" path text, as Java
// detection does. The 64-bit registry view and the file-system redirection switches around the
// read have no counterpart here: the store has one view.
#pragma once

#include <optional>
#include <string>

#include "platform/registry/Registry.h"
#include "platform/text/Bytes.h"

namespace orvane {

// Root codes: 1 HKEY_CLASSES_ROOT, 2 HKEY_CURRENT_CONFIG, 3 HKEY_CURRENT_USER,
// 4 HKEY_LOCAL_MACHINE, 5 HKEY_USERS; nullopt for any other code.
std::optional<registry::Root> RegistryRootHandle(int rootCode);

// Splits "key\value" in place: answers the value name and leaves the key in `keyPath`. A path
// ending in a backslash names the key's default value (keyOnly becomes 1); a path without a
// backslash is all key.
std::string SplitRegistryPath(std::string& keyPath, int& keyOnly);

// The value's raw data (a text with its terminating zero, or a number's four bytes); empty when
// the root code, key or value is unknown.
ByteArray ReadRegistryBytes64(int rootCode, const std::string& path);
// The same taken as text up to its first zero byte.
std::string ReadRegistryText64(int rootCode, const std::string& path);

// True for an existing folder with nothing in it.
bool IsFolderEmpty(const std::string& folder);

}  // namespace orvane
