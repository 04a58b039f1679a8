// The process's one fontconfig configuration: fontconfig's own default, with the program's aliases
// added once. The drawing layer, the runtime and the text engine each draw text through their own
// Pango font map, and Pango's font maps start fontconfig's default in a thread the first font
// lookup waits for; loading a separate configuration per module read and parsed every
// configuration file of the system again each time, on the start's critical path. Header only:
// the runtime's shared object takes it without linking the drawing layer.
#pragma once

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace orvane::gfx {

namespace detail {

// The first alias of `aliases` (its first <family> and the first family it prefers), which tells
// whether the text is already part of a configuration.
inline bool AliasesLoaded(FcConfig* config, std::string_view aliases) {
    auto between = [&](std::string_view open, std::size_t from) -> std::pair<std::string_view, std::size_t> {
        const std::size_t start = aliases.find(open, from);
        if (start == std::string_view::npos) return {{}, std::string_view::npos};
        const std::size_t end = aliases.find('<', start + open.size());
        if (end == std::string_view::npos) return {{}, std::string_view::npos};
        return {aliases.substr(start + open.size(), end - start - open.size()), end};
    };
    const auto [family, afterFamily] = between("<family>", 0);
    const auto [preferred, afterPreferred] = between("<prefer><family>", afterFamily);
    if (family.empty() || preferred.empty()) return false;
    FcPattern* pattern = FcPatternCreate();
    const std::string asked(family), wanted(preferred);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(asked.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcChar8* first = nullptr;
    const bool loaded = FcPatternGetString(pattern, FC_FAMILY, 0, &first) == FcResultMatch &&
                        wanted == reinterpret_cast<const char*>(first);
    FcPatternDestroy(pattern);
    return loaded;
}

}  // namespace detail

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
// first one only.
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
