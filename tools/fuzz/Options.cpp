// Writes bytes as a game options file, reads it into a record and writes the record back: a
// second read and write must leave the file as the first write left it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launch/GameOptions.h"
#include "launch/LauncherUtils.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static files::ScopedTempFolder folder("orvane-fuzz-options");
    static const bool ready = [] {
        SetGameDirectory(folder.path());
        return true;
    }();
    if (!ready || size > 16 * 1024) return 0;
    const std::string path = OptionsFilePath(false, {});
    if (!files::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    OptionsRecord record;
    if (!LauncherUtils::ReadOptions(record) || !LauncherUtils::WriteOptions(record)) return 0;
    const std::string once = files::ReadFile(path).value_or("");
    if (!LauncherUtils::ReadOptions(record) || !LauncherUtils::WriteOptions(record)) std::abort();
    if (files::ReadFile(path).value_or("") != once) std::abort();  // a write of what was read changed it
    return 0;
}
