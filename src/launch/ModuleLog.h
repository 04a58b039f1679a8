// The module log: a text file whose newest line always comes first.
#pragma once

#include <string>

#include "platform/sysinfo/LocaleInfo.h"

namespace orvane {

// "2020年8月17日9时5分7秒"; the time part shortens to 9时5分 when the second is 0, to 9时 when
// the minute is 0 too, and is left out at midnight. Numbers have no leading zeros.
std::string ModuleLogTimeText(const sysinfo::CalendarTime& time);

}  // namespace orvane
