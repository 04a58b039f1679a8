// Making an installed version out of a Fabric pack: a zip with the patch
// "patches/net.fabricmc.json" (id, main class, libraries) and the pack description
// "mmc-pack.json" (the components, among them the game version it rests on).
#include "launch/FabricInstall.h"

#include <ctime>

#include "data/JsonValue.h"
#include "launch/InstallerSupport.h"
#include "launch/LauncherUtils.h"
#include "launch/ZipReader.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

constexpr const char* kPatchEntry = "patches/net.fabricmc.json";
constexpr const char* kPackEntry = "mmc-pack.json";
constexpr const char* kPatchFile = "net.fabricmc.json";
constexpr const char* kPackFile = "mmc-pack.json";
constexpr const char* kGameUid = "net.minecraft";

}  // namespace

std::string FabricInstallTime(const sysinfo::CalendarTime& t) {
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + "T" +
           std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second) + "+0800";
}

std::string FabricGameVersion(const JsonValue& pack) {
    const int count = pack.GetCount("components");
    // The game is the component with its uid; a pack whose components carry no uid at all
    // names the game in its first component that has a version.
    bool anyUid = false;
    for (int k = 0; k < count; ++k) {
        const std::string at = "components[" + std::to_string(k) + "]";
        // Components without a uid are skipped in this first pass.
        if (!pack.Exists(at + ".uid")) continue;
        anyUid = true;
        if (pack.GetString(at + ".uid") == kGameUid) return pack.GetString(at + ".version");
    }
    // Once any component carries a uid, only an exact game uid counts. For example, the components
    // [{uid:"a", version:"1"}] give "" rather than "1".
    if (anyUid) return "";
    for (int k = 0; k < count; ++k) {
        std::string version = pack.GetString("components[" + std::to_string(k) + "].version");
        if (!version.empty()) return version;
    }
    return "";
}

std::string LauncherUtils::InstallFabricFromPack(const std::string& packPath, std::string* tempFolder) {
    ZipReader zip;
    std::optional<InstallerTempFolder> temp;
    // StartInstaller opens the zip and the temporary folder; a non-empty message is passed back to
    // the caller as it is.
    if (auto message = StartInstaller(packPath, tempFolder, "打开包失败", zip, temp); !message.empty()) {
        return message;
    }

    // Entry names are compared ignoring ASCII case and saved under flat names in the temporary
    // folder; returning "" skips an entry.
    auto failed = ExtractWantedEntries(zip, *temp, [](const std::string& name) -> std::string {
        if (text::EqualsIgnoreAsciiCase(name, kPatchEntry)) return kPatchFile;
        if (text::EqualsIgnoreAsciiCase(name, kPackEntry)) return kPackFile;
        return "";
    });
    // The zip is closed before the failure check, so it is closed on every path.
    zip.Close();
    if (failed) {
        // `failed` names the entry that could not be extracted: the patch entry gets one message,
        // anything else gets the pack message.
        return text::EqualsIgnoreAsciiCase(*failed, kPatchEntry) ? "提取Fabricmc配置失败"
                                                                 : "提取Fabricmc信息失败";
    }

    JsonValue patch, pack;
    if (!patch.Create(ReadExtractedText(*temp, kPatchFile)) ||
        !pack.Create(ReadExtractedText(*temp, kPackFile))) {
        return "解析Fabricmc结构失败";
    }
    const std::string gameVersion = FabricGameVersion(pack);
    const std::string id = patch.GetString("version");
    // Both the base game version and a usable id from the patch's "version" are required before
    // anything is written.
    if (gameVersion.empty() || !IsUsableInstallerId(id)) return "获取Fabricmc版本失败";

    const std::string installTime = FabricInstallTime(sysinfo::LocalCalendarTime(std::time(nullptr)));
    JsonValue version;
    version.Create();
    version.SetString("id", id);
    version.SetString("inheritsFrom", gameVersion);
    version.SetString("releaseTime", installTime);
    version.SetString("time", installTime);
    version.SetString("type", "release");
    version.SetString("mainClass", patch.GetString("mainClass"));
    // "arguments.game" is set to an empty array.
    version.AppendArray("arguments.game", version.NewArray());
    // The libraries are copied from the patch only when they form an array; otherwise an empty
    // array is used.
    version.AppendArray("libraries", patch.GetType("+libraries") == static_cast<std::int32_t>(JsonType::Array)
                                         ? patch.Clone("+libraries")
                                         : version.NewArray());
    // Returns "" on success, or the write-failure message.
    if (!WriteInstalledVersionJson(id, version.ToJson({}, true, true))) return kVersionWriteFailed;
    return "";
}

}  // namespace orvane
