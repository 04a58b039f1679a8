/*
 * Plays WAV data built in memory through MusicPlayer, using SDL's dummy audio driver so no sound
 * hardware is needed. The tests cover starting playback, replacing it with new bytes and stopping
 * it with empty bytes. They also check that bytes which aren't audio are refused and stop whatever
 * was playing. A driver name that doesn't exist leaves the player with no device and silent.
 */
#include "platform/audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace orvane::audio {
namespace {

// Writes the low `bytes` bytes of the value, least significant byte first, as WAV requires.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A short 16-bit mono PCM WAV file: a square wave.
std::string MakeWav(int sampleRate = 22050, int samples = 22050) {
    // Two bytes per 16-bit mono sample; with the defaults, 22050 samples at 22050 Hz is one
    // second, or 44100 bytes.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples) * 2;
    std::string wav = "RIFF";
    // The RIFF size counts everything after its own field: 36 header bytes plus the data, e.g. 36
    // + 44100 = 44136.
    PutLittleEndian(wav, 36 + dataSize, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, sampleRate, 4);
    // Byte rate is the sample rate times two bytes per frame.
    PutLittleEndian(wav, sampleRate * 2, 4);
    // Block align: one frame is one 16-bit sample.
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, 16, 2);
    wav += "data";
    PutLittleEndian(wav, dataSize, 4);
    // The wave flips every 50 samples between 0x2000 and 0xe000; read as signed 16-bit, these are
    // +8192 and -8192.
    for (int i = 0; i < samples; ++i) PutLittleEndian(wav, (i / 50) % 2 ? 0x2000 : 0xe000, 2);
    return wav;
}

class MusicPlayerTest : public testing::Test {
  protected:
    // The driver is chosen when a player is built, so the variable must be set before each player
    // exists; TearDown removes it so other tests are unaffected.
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(MusicPlayerTest, AWavFromMemoryPlaysAndStops) {
    MusicPlayer player;
    ASSERT_TRUE(player.HasDevice()) << player.LastError();
    EXPECT_EQ(player.Play(MakeWav()), MusicResult::kPlaying) << player.LastError();
    EXPECT_TRUE(player.IsPlaying());

    // New bytes replace the old; empty bytes stop the music.
    EXPECT_EQ(player.Play(MakeWav(8000, 800), false), MusicResult::kPlaying);
    // Empty bytes stop playback and report kStopped rather than kNotAudio.
    EXPECT_EQ(player.Play(""), MusicResult::kStopped);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MusicPlayerTest, BytesThatAreNotSoundAreRefusedAndStopWhatPlayed) {
    MusicPlayer player;
    ASSERT_TRUE(player.HasDevice()) << player.LastError();
    ASSERT_EQ(player.Play(MakeWav()), MusicResult::kPlaying);
    const std::string notSound[] = {
        "this is not a sound file at all, only text", std::string(4096, '\0'),
        MakeWav().substr(0, 30),  // a header cut short
    };
    for (const auto& bytes : notSound) {
        // Only the size is printed, since some of these inputs are binary.
        EXPECT_EQ(player.Play(bytes), MusicResult::kNotAudio) << bytes.size();
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_FALSE(player.LastError().empty());
    }
}

TEST_F(MusicPlayerTest, WithoutASoundDeviceTheMusicIsSilent) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MusicPlayer player;
    EXPECT_FALSE(player.HasDevice());
    EXPECT_EQ(player.Play(MakeWav()), MusicResult::kNoDevice);
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace orvane::audio
