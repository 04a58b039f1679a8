#include "platform/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace orvane::audio {

namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

std::optional<MixerLibrary> Load() {
    // Never closed: SDL keeps threads and handlers of its own while the process runs.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    MixerLibrary m{};
    // SDL's own entry points are found through SDL_mixer, which depends on it.
    const bool complete =
        Resolve(library, "SDL_InitSubSystem", m.initSubSystem) &&
        Resolve(library, "SDL_QuitSubSystem", m.quitSubSystem) &&
        Resolve(library, "SDL_GetError", m.getError) &&
        Resolve(library, "SDL_RWFromConstMem", m.rwFromConstMem) && Resolve(library, "Mix_Init", m.init) &&
        Resolve(library, "Mix_Quit", m.quit) && Resolve(library, "Mix_OpenAudio", m.openAudio) &&
        Resolve(library, "Mix_CloseAudio", m.closeAudio) && Resolve(library, "Mix_LoadMUS_RW", m.loadMusic) &&
        Resolve(library, "Mix_FreeMusic", m.freeMusic) && Resolve(library, "Mix_PlayMusic", m.playMusic) &&
        Resolve(library, "Mix_HaltMusic", m.haltMusic) &&
        Resolve(library, "Mix_PlayingMusic", m.playingMusic);
    if (!complete) return std::nullopt;
    return m;
}

}  // namespace

const MixerLibrary* Mixer() {
    static const std::optional<MixerLibrary> mixer = Load();
    return mixer ? &*mixer : nullptr;
}

}  // namespace orvane::audio
