// The parts of the Fabric pack installer (LauncherUtils::InstallFabricFromPack) that stand on
// their own.
#pragma once

#include <string>

#include "platform/sysinfo/LocaleInfo.h"

namespace orvane {

class JsonValue;

// "2021-3-7T9:5:3+0800": the local clock without leading zeros, and "+0800" whatever the zone.
std::string FabricInstallTime(const sysinfo::CalendarTime& time);

// The game version a pack description rests on: the "version" of its component whose "uid" is
// the game's ("net.minecraft"); for a pack whose components carry no uid, the first non-empty
// "version". Empty when there is none.
std::string FabricGameVersion(const JsonValue& pack);

}  // namespace orvane
