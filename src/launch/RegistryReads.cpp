/*
 * Maps numeric root codes to registry roots and reads one value through a "key\value" path split
 * at its last backslash. ReadRegistryBytes64 chains the root lookup, the split and
 * registry::ReadValue, and answers empty bytes when any of them fails. ReadRegistryText64 cuts
 * that data at its first zero byte.
 */
#include "launch/RegistryReads.h"

#include <algorithm>

#include "platform/fs/Files.h"

namespace orvane {

std::optional<registry::Root> RegistryRootHandle(int rootCode) {
    switch (rootCode) {
        case 1:
            return registry::Root::ClassesRoot;
        case 2:
            return registry::Root::CurrentConfig;
        case 3:
            return registry::Root::CurrentUser;
        case 4:
            return registry::Root::LocalMachine;
        case 5:
            return registry::Root::Users;
        default:
            return std::nullopt;
    }
}

// "A\B\C" leaves "A\B" in keyPath and answers "C". A trailing backslash leaves keyPath unchanged,
// backslash included. A keyOnly that is already nonzero on entry answers "" without touching
// keyPath.
std::string SplitRegistryPath(std::string& keyPath, int& keyOnly) {
    if (!keyPath.empty() && keyPath.back() == '\\') {
        keyOnly = 1;
        return "";
    }
    std::size_t slash = keyPath.rfind('\\');
    if (keyOnly != 0 || slash == std::string::npos) return "";
    std::string valueName = keyPath.substr(slash + 1);
    keyPath.resize(slash);
    return valueName;
}

ByteArray ReadRegistryBytes64(int rootCode, const std::string& path) {
    auto root = RegistryRootHandle(rootCode);
    if (!root) return {};
    std::string key = path;
    int keyOnly = 0;
    std::string valueName = SplitRegistryPath(key, keyOnly);
    auto value = registry::ReadValue(*root, key, valueName);
    return value ? value->Data() : ByteArray{};
}

std::string ReadRegistryText64(int rootCode, const std::string& path) {
    ByteArray data = ReadRegistryBytes64(rootCode, path);
    // With no zero byte, std::find gives end and the whole data becomes the text.
    auto zero = std::find(data.begin(), data.end(), 0);
    return std::string(data.begin(), zero);
}

bool IsFolderEmpty(const std::string& folder) {
    return files::IsEmptyDirectory(folder);
}

}  // namespace orvane
