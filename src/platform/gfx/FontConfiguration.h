// The process's one fontconfig configuration: fontconfig's own default, with the program's aliases
// added once. The drawing layer, the runtime and the text engine each draw text through their own
// Pango font map, and Pango's font maps start fontconfig's default in a thread the first font
// lookup waits for; loading a separate configuration per module read and parsed every
// configuration file of the system again each time, on the start's critical path. Header only:
// the runtime's shared object takes it without linking the drawing layer.
#pragma once

#include <fontconfig/fontconfig.h>
#include <pango/pango.h>

#include <mutex>
#include <string_view>

namespace orvane::gfx {

namespace detail {

// Where a load started early (StartFontConfiguration, in the drawing layer) leaves the routine that
// waits for it: on the type of Pango's font maps, which every module that draws text shares with
// the program although the runtime links none of the program's code.
inline GQuark EarlyLoadWaitQuark() {
    return g_quark_from_static_string("orvane-font-configuration-wait");
}

struct EarlyLoad {
    void (*wait)() = nullptr;
};

// Whether a configuration already holds `aliases`: the rule set fontconfig keeps for the text
// carries its <description>, so looking is a walk over the configuration's forty-odd rule sets.
// Asking fontconfig how it substitutes a family instead ran every rule of the system's
// configuration, once for each module that shares it.
inline bool AliasesLoaded(FcConfig* config, std::string_view aliases) {
    constexpr std::string_view open = "<description>", close = "</description>";
    const std::size_t start = aliases.find(open);
    const std::size_t end = start == std::string_view::npos ? start : aliases.find(close, start);
    if (end == std::string_view::npos) return false;
    const std::string_view wanted = aliases.substr(start + open.size(), end - start - open.size());
    bool loaded = false;
    FcConfigFileInfoIter it;
    FcConfigFileInfoIterInit(config, &it);
    do {
        FcChar8* description = nullptr;
        if (!FcConfigFileInfoIterGet(config, &it, nullptr, &description, nullptr)) break;
        loaded = description && wanted == reinterpret_cast<const char*>(description);
        FcStrFree(description);
    } while (!loaded && FcConfigFileInfoIterNext(config, &it));
    return loaded;
}

}  // namespace detail

// Leaves `load` (which lives as long as the process) where WaitForFontConfiguration finds it.
// Called by the drawing layer before it starts loading on a thread.
inline void AnnounceEarlyFontConfigurationLoad(const detail::EarlyLoad& load) {
    g_type_set_qdata(PANGO_TYPE_FONT_MAP, detail::EarlyLoadWaitQuark(),
                     const_cast<detail::EarlyLoad*>(&load));
}

// Waits until a configuration load started early has made the process's configuration; returns
// at once when none was started. Every first use of fontconfig or of a Pango font map outside the
// drawing layer calls it first: Pango's maps start fontconfig on a thread of their own, and a
// fontconfig call meanwhile would load a second configuration beside the loading one.
inline void WaitForFontConfiguration() {
    const auto* load = static_cast<const detail::EarlyLoad*>(
        g_type_get_qdata(PANGO_TYPE_FONT_MAP, detail::EarlyLoadWaitQuark()));
    if (load && load->wait) load->wait();
}

// Makes fontconfig's default configuration the process's current one, read as FcInit reads it
// except for one pass: FcInit also parses every file of the system's template folder (conf.avail,
// forty-odd files here) only to keep their descriptions for configuration listings, which nearly
// doubles its time on the start's critical path and changes no font match. Whatever is unusual
// (no configuration file, no cache folder) is left to FcInit and its fallbacks. Call it before the
// process's first fontconfig use; later it would read the configuration once more.
inline void LoadDefaultFontConfiguration() {
    FcConfig* config = FcConfigCreate();
    bool loaded = config && FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (loaded) {
        FcStrList* cacheDirs = FcConfigGetCacheDirs(config);
        loaded = cacheDirs && FcStrListNext(cacheDirs);
        if (cacheDirs) FcStrListDone(cacheDirs);
    }
    loaded = loaded && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    if (config) FcConfigDestroy(config);  // the current configuration keeps its own reference
    if (!loaded) FcInit();
}

// fontconfig's default configuration with `aliases` (a fontconfig XML text) in it, with a
// reference for the caller. Every caller in the process shares it; the aliases are parsed by the
// first one only. It is fontconfig's current configuration, which a Pango font map given none of
// its own uses.
inline FcConfig* SharedFontConfiguration(const char* aliases) {
    static std::mutex lock;  // one per module; fontconfig's own state is shared
    std::lock_guard guard(lock);
    FcInit();
    FcConfig* config = FcConfigReference(nullptr);
    if (config && !detail::AliasesLoaded(config, aliases))
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(aliases), FcTrue);
    return config;
}

}  // namespace orvane::gfx
