/*
 * Opens SDL_mixer at run time and fills a MixerLibrary with its entry points, once per process.
 * Load resolves every symbol from the one library handle. Mixer keeps the outcome in a
 * function-local static, so the first caller pays for the dlopen and later callers get the same
 * pointer or null.
 */
#include "platform/audio/MixerLibrary.h"

#include <optional>

#include "platform/process/LibrarySymbols.h"

namespace orvane::audio {

namespace {

using process::ResolveSymbol;

std::optional<MixerLibrary> Load() {
    // Never closed: SDL keeps threads and handlers of its own while the process runs.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    // A missing library gives nothing; no error text is kept here.
    if (!library) return std::nullopt;
    MixerLibrary m{};
    // SDL's own entry points are found through SDL_mixer, which depends on it.
    const bool complete = ResolveSymbol(library, "SDL_InitSubSystem", m.initSubSystem) &&
                          ResolveSymbol(library, "SDL_QuitSubSystem", m.quitSubSystem) &&
                          ResolveSymbol(library, "SDL_GetError", m.getError) &&
                          ResolveSymbol(library, "SDL_RWFromConstMem", m.rwFromConstMem) &&
                          ResolveSymbol(library, "Mix_Init", m.init) &&
                          ResolveSymbol(library, "Mix_Quit", m.quit) &&
                          ResolveSymbol(library, "Mix_OpenAudio", m.openAudio) &&
                          ResolveSymbol(library, "Mix_CloseAudio", m.closeAudio) &&
                          ResolveSymbol(library, "Mix_LoadMUS_RW", m.loadMusic) &&
                          ResolveSymbol(library, "Mix_FreeMusic", m.freeMusic) &&
                          ResolveSymbol(library, "Mix_PlayMusic", m.playMusic) &&
                          ResolveSymbol(library, "Mix_HaltMusic", m.haltMusic) &&
                          ResolveSymbol(library, "Mix_PlayingMusic", m.playingMusic);
    // One missing symbol discards the whole set, so a caller gets every entry point or none and
    // needs no check per function.
    if (!complete) return std::nullopt;
    return m;
}

}  // namespace

const MixerLibrary* Mixer() {
    // The static is initialised once even with concurrent callers, and a failure is cached too, so
    // loading is never retried.
    static const std::optional<MixerLibrary> mixer = Load();
    return mixer ? &*mixer : nullptr;
}

}  // namespace orvane::audio
