// Background music: a whole sound file held in memory (MP3, OGG, WAV, FLAC...), played over
// and over. A machine without a sound device stays silent and the program goes on as usual.
//
// SDL_mixer plays one piece of music per process, so one MusicPlayer lives at a time (the
// window that owns the background music keeps it). Use it from one thread.
#pragma once

#include <string>
#include <string_view>

struct _Mix_Music;

namespace orvane::audio {

struct MixerLibrary;

enum class MusicResult {
    kPlaying,   // the music plays
    kStopped,   // empty bytes: the music stopped and nothing plays
    kNoDevice,  // no sound device: silent, not an error
    kNotAudio,  // the bytes are not a sound format we can play; what played before has stopped
};

class MusicPlayer {
  public:
    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Replaces what plays by `bytes`; `loop` repeats it without end.
    MusicResult Play(std::string bytes, bool loop = true);
    void Stop();

    bool HasDevice() const { return deviceOpen_; }
    bool IsPlaying() const;
    // Why the device could not be opened or the last bytes were refused ("" when nothing failed).
    const std::string& LastError() const { return error_; }

  private:
    const MixerLibrary* mixer_ = nullptr;
    bool deviceOpen_ = false;
    bool subsystemStarted_ = false;
    _Mix_Music* music_ = nullptr;
    std::string bytes_;  // the decoder reads from these while the music plays
    std::string error_;
};

std::string_view Describe(MusicResult result);

}  // namespace orvane::audio
