#include "platform/audio/MusicPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstddef>

namespace orvane::audio {

MusicPlayer::MusicPlayer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    subsystemStarted_ = true;
    // The decoders are loaded on demand; a missing one only refuses its own format later.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        error_ = Mix_GetError();
        return;
    }
    deviceOpen_ = true;
}

MusicPlayer::~MusicPlayer() {
    Stop();
    if (deviceOpen_) Mix_CloseAudio();
    if (subsystemStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void MusicPlayer::Stop() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    bytes_.clear();
}

MusicResult MusicPlayer::Play(std::string bytes, bool loop) {
    Stop();
    if (bytes.empty()) return MusicResult::kStopped;
    if (!deviceOpen_) return MusicResult::kNoDevice;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error_ = "the music file is too large";
        return MusicResult::kNotAudio;
    }

    bytes_ = std::move(bytes);
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    music_ = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (!music_ || Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        error_ = Mix_GetError();
        Stop();
        return MusicResult::kNotAudio;
    }
    error_.clear();
    return MusicResult::kPlaying;
}

bool MusicPlayer::IsPlaying() const {
    return music_ && Mix_PlayingMusic() != 0;
}

std::string_view Describe(MusicResult result) {
    switch (result) {
        case MusicResult::kPlaying:
            return "playing";
        case MusicResult::kStopped:
            return "stopped";
        case MusicResult::kNoDevice:
            return "no sound device: the music stays silent";
        case MusicResult::kNotAudio:
            return "not a sound file that can be played";
    }
    return "not a sound file that can be played";
}

}  // namespace orvane::audio
