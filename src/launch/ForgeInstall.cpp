// Making an installed version out of a Forge installer jar: its version.json (or, in older
// installers, the "versionInfo" of install_profile.json) becomes the version json.
#include "data/JsonValue.h"
#include "launch/InstallerSupport.h"
#include "launch/LauncherUtils.h"
#include "launch/ZipReader.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

constexpr const char* kProfileEntry = "install_profile.json";
constexpr const char* kVersionEntry = "version.json";
constexpr const char* kForgeFile = "forge.json";

// Records which json the loop below chose: none, install_profile.json or version.json. It then
// selects the root and the key the id is read from.
enum ForgeJsonKind { kNoForgeJson = 0, kInstallProfile = 1, kVersionJson = 2 };

}  // namespace

std::string LauncherUtils::InstallForgeFromJar(const std::string& jarPath, std::string* tempFolder) {
    ZipReader zip;
    std::optional<InstallerTempFolder> temp;
    if (auto message = StartInstaller(jarPath, tempFolder, "打开Jar失败", zip, temp); !message.empty()) {
        return message;
    }

    // version.json wins over install_profile.json, whatever their order in the jar.
    int kind = kNoForgeJson;
    // The callback answers the name an entry is extracted as, or "" to skip it. Both jsons are
    // extracted as forge.json. A profile met after version.json is skipped, while a version.json
    // met after the profile is still extracted under the same name.
    auto failed = ExtractWantedEntries(zip, *temp, [&kind](const std::string& name) -> std::string {
        if (text::EqualsIgnoreAsciiCase(name, kProfileEntry)) {
            if (kind == kVersionJson) return "";
            kind = kInstallProfile;
            return kForgeFile;
        }
        if (text::EqualsIgnoreAsciiCase(name, kVersionEntry)) {
            kind = kVersionJson;
            return kForgeFile;
        }
        return "";
    });
    zip.Close();
    if (failed) return "提取Forge配置失败";
    if (kind == kNoForgeJson) return "Jar中没有Forge配置";

    JsonValue json;
    if (!json.Create(ReadExtractedText(*temp, kForgeFile))) return "解析Forge结构失败";
    if (!json.GetString("_comment_[0]").empty()) return "本项目未获得此版本Forge构建许可";
    // The install profile nests the version json under "versionInfo", so its id is read as
    // "versionInfo.id" and only that subtree is written. For version.json the root is "", and the
    // whole document is written.
    const std::string root = kind == kInstallProfile ? "versionInfo" : "";
    const std::string id = json.GetString(root.empty() ? "id" : root + ".id");
    if (!IsUsableInstallerId(id)) return "获取Forge ID失败";
    if (!WriteInstalledVersionJson(id, json.ToJson(root, true, true))) return kVersionWriteFailed;
    return "";
}

}  // namespace orvane
