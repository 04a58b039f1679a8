/*
 * Plays one in-memory sound file through the mixer's entry points. The constructor starts SDL's
 * audio subsystem and then opens the device, recording each step in a flag so the destructor
 * undoes only what succeeded, in reverse order. Play always stops the previous music first and
 * keeps the bytes in the object, because the decoder reads them in place. Stop frees the music
 * before releasing those bytes.
 */
#include "platform/audio/MusicPlayer.h"

#include "platform/audio/MixerLibrary.h"

#include <climits>
#include <cstddef>

namespace orvane::audio {

MusicPlayer::MusicPlayer() : mixer_(Mixer()) {
    if (!mixer_) {
        error_ = "the sound library (SDL_mixer) is not installed";
        return;
    }
    // On failure subsystemStarted_ stays false, so the destructor calls nothing into the library.
    if (mixer_->initSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = mixer_->getError();
        return;
    }
    subsystemStarted_ = true;
    // The decoders are loaded on demand; a missing one only refuses its own format later.
    mixer_->init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
    // Stereo output with 2048-sample chunks.
    if (mixer_->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        error_ = mixer_->getError();
        return;
    }
    deviceOpen_ = true;
}

MusicPlayer::~MusicPlayer() {
    Stop();
    if (deviceOpen_) mixer_->closeAudio();
    if (subsystemStarted_) {
        mixer_->quit();
        mixer_->quitSubSystem(SDL_INIT_AUDIO);
    }
}

void MusicPlayer::Stop() {
    if (music_) {
        mixer_->haltMusic();
        mixer_->freeMusic(music_);
        music_ = nullptr;
    }
    bytes_.clear();
}

MusicResult MusicPlayer::Play(std::string bytes, bool loop) {
    Stop();
    if (bytes.empty()) return MusicResult::kStopped;
    if (!deviceOpen_) return MusicResult::kNoDevice;
    // rwFromConstMem takes an int size, so a larger buffer is refused before the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error_ = "the music file is too large";
        return MusicResult::kNotAudio;
    }

    bytes_ = std::move(bytes);
    SDL_RWops* source = mixer_->rwFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The second argument 1 hands the source to the music, which frees it along with itself.
    music_ = source ? mixer_->loadMusic(source, 1) : nullptr;
    // -1 repeats without end and 1 plays once.
    if (!music_ || mixer_->playMusic(music_, loop ? -1 : 1) != 0) {
        error_ = mixer_->getError();
        // Frees whatever was loaded and drops the bytes while keeping error_ for LastError.
        Stop();
        return MusicResult::kNotAudio;
    }
    error_.clear();
    return MusicResult::kPlaying;
}

bool MusicPlayer::IsPlaying() const {
    // Checking music_ first means no call goes through a null mixer_, since music_ is only ever
    // set when the library loaded.
    return music_ && mixer_->playingMusic() != 0;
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
    // A value outside the enumerators falls back to the not-audio text.
    return "not a sound file that can be played";
}

}  // namespace orvane::audio
