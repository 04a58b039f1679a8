#include "platform/gfx/TextConfiguration.h"

#include <sched.h>

#include <mutex>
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
    detail::EarlyLoad announced;
};

ConfigurationLoad& Load() {
    static ConfigurationLoad load;
    return load;
}

// On one processor the loader would only take turns with the start it is meant to run beside,
// and cost a thread's start and switches on top.
bool OneProcessor() {
    cpu_set_t processors;
    return sched_getaffinity(0, sizeof processors, &processors) == 0 && CPU_COUNT(&processors) < 2;
}

FcConfig* LoadConfiguration() {
    LoadDefaultFontConfiguration();
    return SharedFontConfiguration(FontAliasConfig());
}

void JoinLoader(ConfigurationLoad& load) {
    if (load.loader.joinable()) load.loader.join();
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
    if (load.started || OneProcessor()) return;
    load.started = true;
    load.announced.wait = &WaitForEarlyLoad;
    AnnounceEarlyFontConfigurationLoad(load.announced);
    try {
        load.loader = std::jthread([&load] { load.config = LoadConfiguration(); });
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
