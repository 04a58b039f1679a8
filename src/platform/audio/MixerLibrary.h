// SDL_mixer, loaded with the first music player instead of with the program: it brings SDL and
// the whole audio stack behind it (sound servers, decoders: some fifty shared libraries) that a
// start without music never needs.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace orvane::audio {

struct MixerLibrary {
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_GetError) getError;
    decltype(&SDL_RWFromConstMem) rwFromConstMem;
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_LoadMUS_RW) loadMusic;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_PlayingMusic) playingMusic;
};

// The library's entry points, loaded on the first call and kept for the process; null when
// SDL_mixer is not installed or lacks one of them.
const MixerLibrary* Mixer();

}  // namespace orvane::audio
