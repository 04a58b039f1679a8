/*
 * Loads shared objects from byte images: each image is written into a sealed anonymous memory
 * file, opened by the dynamic linker through its /proc/self/fd path, given its imports and run
 * through its entry, then recorded in a process-wide registry under a new value. Export lookups
 * and unloading find the module through that registry under its mutex. A module's memory file
 * stays open while the linker keeps the module, so that path cannot name another file meanwhile.
 */
#include "ui/core/MemoryDll.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "ui/core/ElfImage.h"

namespace orvane {

namespace {

// The linker handle; the memory file, -1 for a module opened from a file path; and the load
// address, which OwnSymbol compares against.
struct Module {
    void* handle = nullptr;
    int fd = -1;  // the memory file stays open while loaded: its path names this module alone
    ElfW(Addr) base = 0;
};

// Values start at 0x10000 and only count up, so a registered module is never named 0, the value
// every loader answers on failure.
struct Registry {
    std::mutex mutex;
    std::map<ModuleValue, Module> modules;
    ModuleValue next = 0x10000;
};

// A function-local static, so the registry is built on first use whatever order static
// initialisers run in.
Registry& Modules() {
    static Registry registry;
    return registry;
}

// Imports past this count are not read: no list of ours is that long.
constexpr int kMaxImports = 4096;

// The load bias from the linker's link map; 0 when dlinfo fails.
ElfW(Addr) BaseOf(void* handle) {
    link_map* map = nullptr;
    return dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map ? map->l_addr : 0;
}

// The symbol, when the module defines it itself (dlsym also answers from its dependencies).
void* OwnSymbol(void* handle, ElfW(Addr) base, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol) return nullptr;
    Dl_info info{};
    // dladdr reports the base of the object holding the symbol; a different base means the name
    // was found in a dependency.
    if (!dladdr(symbol, &info) || reinterpret_cast<ElfW(Addr)>(info.dli_fbase) != base) return nullptr;
    return symbol;
}

// The path names this memory file only while its descriptor stays open.
std::string PathOf(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// The dynamic linker knows a module by its path. One it keeps after the last close (a module with
// unique symbols cannot be unloaded) keeps its memory file open too, so no later module is ever
// opened under its path and taken for it.
bool CloseModule(const Module& module) {
    // A missing handle counts as closed, so a module whose dlopen failed still gets its file
    // released below.
    const bool closed = !module.handle || dlclose(module.handle) == 0;
    if (module.fd < 0) return closed;
    // RTLD_NOLOAD answers a handle only while the object is still resident, and that extra
    // reference is dropped at once.
    if (void* kept = dlopen(PathOf(module.fd).c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(kept);
        return closed;
    }
    close(module.fd);
    return closed;
}

int CreateMemoryFile() {
#ifdef MFD_EXEC
    // MFD_EXEC is asked for where the headers define it; when the kernel refuses the call, the
    // file is created without it.
    int fd = memfd_create("orvane-module", MFD_CLOEXEC | MFD_ALLOW_SEALING | MFD_EXEC);
    if (fd >= 0) return fd;
#endif
    return memfd_create("orvane-module", MFD_CLOEXEC | MFD_ALLOW_SEALING);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        // EINTR retries; 0 or another error ends with false; a partial write continues from where
        // it stopped.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool ResolveImports(const Module& module, OrvImportResolverFn resolver, OrvWord resolverValue) {
    // The module exports its own import list, ended by an entry with a null procedure; a module
    // without one needs nothing resolved.
    auto* imports = static_cast<const OrvImport*>(OwnSymbol(module.handle, module.base, "OrvaneImports"));
    if (!imports) return true;
    for (int i = 0; i < kMaxImports && imports[i].procedure; ++i) {
        const OrvImport& import = imports[i];
        // A null module name becomes empty, and an empty name skips the fallback dlopen below.
        const char* moduleName = import.moduleName ? import.moduleName : "";
        OrvWord address = resolver ? resolver(moduleName, import.procedure, resolverValue) : 0;
        if (!address && *moduleName) {
            // The module stays loaded for the rest of the run, as the import expects.
            if (void* system = dlopen(moduleName, RTLD_NOW | RTLD_LOCAL))
                address = reinterpret_cast<OrvWord>(dlsym(system, import.procedure));
        }
        // One unresolved import, or an entry without a slot, fails the whole load.
        if (!address || !import.slot) return false;
        *import.slot = address;
    }
    return true;
}

OrvDllMainFn EntryOf(const Module& module) {
    return reinterpret_cast<OrvDllMainFn>(OwnSymbol(module.handle, module.base, "OrvaneDllMain"));
}

ModuleValue Register(const Module& module) {
    std::lock_guard lock(Modules().mutex);
    const ModuleValue value = Modules().next++;
    Modules().modules.emplace(value, module);
    return value;
}

// The record is copied out under the lock, so the caller uses it after the lock is released.
bool Find(ModuleValue value, Module& module) {
    std::lock_guard lock(Modules().mutex);
    auto it = Modules().modules.find(value);
    if (it == Modules().modules.end()) return false;
    module = it->second;
    return true;
}

}  // namespace

ModuleValue LoadDllFromMemory(std::span<const std::uint8_t> image, OrvImportResolverFn resolver,
                              OrvWord resolverValue) {
    // The image is checked before any file is created, so a rejected image leaves nothing to clean
    // up.
    if (!IsLoadableElfImage(image)) return 0;
    Module module;
    module.fd = CreateMemoryFile();
    if (module.fd < 0) return 0;
    if (!WriteAll(module.fd, image)) {
        close(module.fd);
        return 0;
    }
    // The seals freeze the file's size and contents before the linker maps it.
    fcntl(module.fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    module.handle = dlopen(PathOf(module.fd).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module.handle) {
        close(module.fd);
        return 0;
    }
    // The base is needed before ResolveImports and EntryOf, since OwnSymbol checks every symbol
    // against it.
    module.base = BaseOf(module.handle);
    if (!ResolveImports(module, resolver, resolverValue)) {
        CloseModule(module);
        return 0;
    }
    // A refused attach still gets a detach before the module closes; a module without an entry
    // loads without one.
    if (OrvDllMainFn entry = EntryOf(module); entry && !entry(ORV_PROCESS_ATTACH)) {
        entry(ORV_PROCESS_DETACH);
        CloseModule(module);
        return 0;
    }
    return Register(module);
}

// As for memory images, but with no memory file and no imports: fd stays -1, so CloseModule only
// calls dlclose.
ModuleValue LoadSystemDll(const char* path) {
    if (!path || !*path) return 0;
    Module module;
    module.handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!module.handle) return 0;
    module.base = BaseOf(module.handle);
    if (OrvDllMainFn entry = EntryOf(module); entry && !entry(ORV_PROCESS_ATTACH)) {
        entry(ORV_PROCESS_DETACH);
        CloseModule(module);
        return 0;
    }
    return Register(module);
}

// The record leaves the registry under the lock, and detach and dlclose run after the lock is
// released, so an entry calling back into these functions does not block on the mutex.
bool FreeMemoryDll(ModuleValue value) {
    Module module;
    {
        std::lock_guard lock(Modules().mutex);
        auto it = Modules().modules.find(value);
        if (it == Modules().modules.end()) return false;
        module = it->second;
        Modules().modules.erase(it);
    }
    if (OrvDllMainFn entry = EntryOf(module)) entry(ORV_PROCESS_DETACH);
    return CloseModule(module);
}

void* GetMemoryDllExport(ModuleValue value, const char* name) {
    Module module;
    if (!name || !Find(value, module)) return nullptr;
    return OwnSymbol(module.handle, module.base, name);
}

void* GetMemoryDllExport(ModuleValue value, int ordinal) {
    Module module;
    if (!Find(value, module)) return nullptr;
    auto* table =
        static_cast<const OrvOrdinalTable*>(OwnSymbol(module.handle, module.base, "OrvaneOrdinalTable"));
    // The count is refused above ORV_ORDINAL_COUNT; e.g. base 1 and count 3: ordinal 1 gives index
    // 0, ordinal 4 gives index 3 and null.
    if (!table || table->count > ORV_ORDINAL_COUNT) return nullptr;
    // Computed in 64 bits so that subtracting the base from any int cannot overflow.
    const std::int64_t index = std::int64_t{ordinal} - table->base;
    if (index < 0 || index >= table->count) return nullptr;
    return const_cast<void*>(table->functions[index]);
}

OrvWord LoadDllFromMemoryCallback(const std::uint8_t* image, OrvImportResolverFn resolver, OrvWord value) {
    if (!image) return 0;
    std::uint32_t length = 0;
    // The byte length is read from the four bytes just before the pointer; memcpy reads them
    // whatever their alignment.
    std::memcpy(&length, image - sizeof(length), sizeof(length));
    return LoadDllFromMemory({image, length}, resolver, value);
}

int32_t FreeMemoryDllCallback(OrvWord module) {
    // The bool answers as 1 or 0.
    return FreeMemoryDll(module);
}

OrvWord GetMemoryDllExportCallback(OrvWord module, OrvWord nameOrOrdinal) {
    // Values 0 to 65535 are taken as ordinals, any other as the address of a name string.
    void* address = nameOrOrdinal >= 0 && nameOrOrdinal < 65536
                        ? GetMemoryDllExport(module, static_cast<int>(nameOrOrdinal))
                        : GetMemoryDllExport(module, reinterpret_cast<const char*>(nameOrOrdinal));
    return reinterpret_cast<OrvWord>(address);
}

}  // namespace orvane
