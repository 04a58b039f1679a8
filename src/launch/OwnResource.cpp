// An ELF program has no resource section, so the text the launcher keeps "as a resource of its
// executable" lives in a file beside the executable: the executable's path + ".res300" (300
// being the resource's id).
#include <algorithm>
#include <filesystem>

#include "launch/LauncherUtils.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

constexpr std::size_t kResourceCap = 16u << 20;

std::string ResourceFileOf(const std::string& exePath) {
    return exePath + ".res300";
}

// The running program's file, in the program folder (which ORVANE_PROGRAM_DIR may name).
std::string OwnExecutable() {
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    return files::JoinPath(files::ProgramFolder(), files::FileName(self));
}

}  // namespace

std::string LauncherUtils::ReadOwnResourceText() {
    std::string text = files::ReadFile(ResourceFileOf(OwnExecutable()), kResourceCap).value_or("");
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

bool LauncherUtils::WriteOwnResourceText(const std::string& exePath, const std::string& text) {
    if (!files::IsRegularFile(exePath)) return false;
    return files::WriteFileAtomic(ResourceFileOf(exePath), text);
}

}  // namespace orvane
