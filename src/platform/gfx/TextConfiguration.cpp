#include "platform/gfx/TextConfiguration.h"

#include <pthread.h>
#include <sched.h>

#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/gfx/FontAliases.h"
#include "platform/gfx/FontConfiguration.h"

namespace orvane::gfx {
namespace {

struct ConfigurationLoad {
    std::mutex lock;
    bool started = false;
    FcConfig* config = nullptr;  // written by the loader, read once it is joined
    // Joined by its destructor too, so a process that ends before its first text still waits
    // for fontconfig to finish rather than ending under it.
    std::jthread loader;
    // The processors the process may run on, given back to the loader once someone waits for it.
    std::optional<cpu_set_t> allowed;
    detail::EarlyLoad announced;
};

ConfigurationLoad& Load() {
    static ConfigurationLoad load;
    return load;
}

std::optional<cpu_set_t> AllowedProcessors() {
    cpu_set_t processors;
    if (sched_getaffinity(0, sizeof processors, &processors) != 0) return std::nullopt;
    return processors;
}

// Some schedulers (this is seen in virtual machines) leave a new thread on the processor of the
// thread that made it: the loader then ran only while the start waited for the X server, and the
// start waited the rest of the load out. Kept off the start's processor, it runs beside it.
void KeepOffThisProcessor(std::jthread& loader, const cpu_set_t& allowed) {
    const int here = sched_getcpu();
    if (here < 0 || !CPU_ISSET(here, &allowed)) return;
    cpu_set_t others = allowed;
    CPU_CLR(here, &others);
    pthread_setaffinity_np(loader.native_handle(), sizeof others, &others);
}

FcConfig* LoadConfiguration() {
    LoadDefaultFontConfiguration();
    return SharedFontConfiguration(FontAliasConfig());
}

void JoinLoader(ConfigurationLoad& load) {
    if (!load.loader.joinable()) return;
    // The waiting thread's processor is free now: the loader may finish there when the others are busy.
    if (load.allowed)
        pthread_setaffinity_np(load.loader.native_handle(), sizeof *load.allowed, &*load.allowed);
    load.loader.join();
}

void WaitForEarlyLoad() {
    ConfigurationLoad& load = Load();
    std::lock_guard guard(load.lock);
    JoinLoader(load);
}

}  // namespace

void StartFontConfiguration() {
    ConfigurationLoad& load = Load();
    std::lock_guard guard(load.lock);
    // On one processor the loader would only take turns with the start it is meant to run beside,
    // and cost a thread's start and switches on top.
    const std::optional<cpu_set_t> allowed = AllowedProcessors();
    if (load.started || (allowed && CPU_COUNT(&*allowed) < 2)) return;
    load.started = true;
    load.announced.wait = &WaitForEarlyLoad;
    AnnounceEarlyFontConfigurationLoad(load.announced);
    try {
        load.loader = std::jthread([&load] { load.config = LoadConfiguration(); });
        if (allowed) {
            load.allowed = allowed;
            KeepOffThisProcessor(load.loader, *allowed);
        }
    } catch (const std::system_error&) {
        load.started = false;  // no thread to be had: the first use loads it, as without a start
    }
}

FcConfig* DrawingFontConfiguration() {
    ConfigurationLoad& load = Load();
    std::lock_guard guard(load.lock);
    JoinLoader(load);
    if (!load.started) {
        load.started = true;
        load.config = LoadConfiguration();
    }
    return load.config;
}

}  // namespace orvane::gfx
