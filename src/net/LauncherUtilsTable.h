// The operations of LauncherUtils in the order of its method table (slot 0 first). The table
// lives here, in the downloads library, because five of its slots are download routines; every
// other slot is a routine of the launching module.
#pragma once

#include <span>
#include <string_view>

namespace orvane {

// A routine's address, stored untyped; cast back to the routine's own type to call it.
using LauncherRoutine = void (*)();

template <typename Function>
LauncherRoutine AsLauncherRoutine(Function* function) {
    return reinterpret_cast<LauncherRoutine>(function);
}

struct LauncherUtilsSlot {
    int slot;
    std::string_view name;
    LauncherRoutine routine;  // null: the routine is not built yet
};

std::span<const LauncherUtilsSlot> LauncherUtilsTable();

}  // namespace orvane
