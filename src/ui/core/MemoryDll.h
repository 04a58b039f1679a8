// Shared objects loaded from bytes in memory: the image is checked, written to an anonymous
// memory file and opened by the dynamic linker from there, so it never lies on disk. A module is
// named by a nonzero value; its exports are found by name or through its ordinal table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "runtime/OrvaneRuntime.h"

namespace orvane {

using ModuleValue = std::intptr_t;

// 0 on any failure, leaving nothing behind: an image that is not a loadable shared object of this
// machine, an import that neither the resolver nor its module answers, or an entry that refuses
// the load. The resolver, when given, is asked first for every import.
ModuleValue LoadDllFromMemory(std::span<const std::uint8_t> image, OrvImportResolverFn resolver = nullptr,
                              OrvWord resolverValue = 0);
// A shared object from a file, by the dynamic linker's usual search; 0 on failure.
ModuleValue LoadSystemDll(const char* path);
// Runs the entry with the detach reason and unloads; false for a value that names no module.
bool FreeMemoryDll(ModuleValue module);

// An export of the module itself (never of the libraries it uses); null when absent.
void* GetMemoryDllExport(ModuleValue module, const char* name);
// Through the ordinal table: the table's base answers its first entry, past the end answers null.
void* GetMemoryDllExport(ModuleValue module, int ordinal);

// The forms the runtime is handed (OrvaneRuntime.h).
OrvWord LoadDllFromMemoryCallback(const std::uint8_t* image, OrvImportResolverFn resolver, OrvWord value);
int32_t FreeMemoryDllCallback(OrvWord module);
OrvWord GetMemoryDllExportCallback(OrvWord module, OrvWord nameOrOrdinal);

// Calls a routine whose address was looked up, as the type the caller states; a null routine is
// not called and answers the result type's zero.
template <typename R, typename... Args>
R CallByAddress(const void* address, Args... args) {
    if (!address) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    using Routine = R (*)(Args...);
    return reinterpret_cast<Routine>(const_cast<void*>(address))(args...);
}

}  // namespace orvane
