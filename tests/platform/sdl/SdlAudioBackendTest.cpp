#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/TestFiles.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A quiet sine as a 16-bit mono PCM WAV file.
std::string ToneWav(float seconds, int rate = 11025) {
    const uint32_t samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::string wav = "RIFF";
    PutLe(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);  // PCM
    PutLe(wav, 1, 2);  // mono
    PutLe(wav, static_cast<uint32_t>(rate), 4);
    PutLe(wav, static_cast<uint32_t>(rate) * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    wav += "data";
    PutLe(wav, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        const double s = 2000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
        PutLe(wav, static_cast<uint32_t>(static_cast<int16_t>(s)) & 0xFFFF, 2);
    }
    return wav;
}

int LinesStartingWith(const LogCapture& log, LogLevel level, const std::string& prefix) {
    int n = 0;
    for (const LogLine& line : log.Lines())
        if (line.level == level && line.text.starts_with(prefix)) ++n;
    return n;
}

// Clips long enough to be still playing while a test looks (the dummy device plays in real time),
// plus one short blip for voices that must run out.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    static constexpr int LONG_CLIPS = 9;  // 9 clips x 4 plays each overfill the 32 one-shot channels

    SdlAudioBackendTest() : _driver("SDL_AUDIODRIVER", "dummy") {
        fs::create_directories(Sounds() / "sub");
        for (int i = 0; i < LONG_CLIPS; ++i)
            testfiles::Spit(Sounds() / (LongClip(i) + ".wav"), ToneWav(4.0f));
        testfiles::Spit(Sounds() / "blip.wav", ToneWav(0.05f));
    }

    fs::path Sounds() const { return _tmp.Path() / "sounds"; }
    static std::string LongClip(int i) { return "tone_" + std::to_string(i); }

    TemporaryFolder _tmp;
    ScopedEnv _driver;
};

TEST_F(SdlAudioBackendTest, OneShotsAndVoicesPlayAtTheirVolume) {
    SdlAudioBackend audio(Sounds());
    ASSERT_TRUE(audio.active());
    EXPECT_EQ(audio.PlayingChannels(), 0);

    audio.PlayOneShot("tone_0", 0.5f);
    EXPECT_EQ(audio.PlayingChannels(), 1);
    audio.PlayOneShot("tone_1", 0.0f);  // silent: takes no channel
    EXPECT_EQ(audio.PlayingChannels(), 1);

    audio.StartVoice(7, "tone_1", 0.25f, true);
    EXPECT_TRUE(audio.VoicePlaying(7));
    EXPECT_EQ(audio.VoiceMixVolume(7), 32);
    EXPECT_EQ(audio.PlayingChannels(), 2);

    struct Case {
        float volume;
        int mix;
    };
    const Case cases[] = {{1.0f, 128}, {0.5f, 64}, {0.0f, 0},
                          {2.5f, 128}, {-1.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        audio.SetVoiceVolume(7, c.volume);
        EXPECT_EQ(audio.VoiceMixVolume(7), c.mix) << "volume " << c.volume;
    }
    EXPECT_TRUE(audio.VoicePlaying(7));  // a volume change never stops the voice
}

TEST_F(SdlAudioBackendTest, OneClipPlaysAtMostFourTimesAtOnce) {
    SdlAudioBackend audio(Sounds());
    ASSERT_TRUE(audio.active());
    for (int i = 0; i < 12; ++i) audio.PlayOneShot("tone_0", 1.0f);  // a dozen towers in one frame
    EXPECT_EQ(audio.PlayingChannels(), SdlAudioBackend::MAX_PLAYS_PER_CLIP);
    audio.PlayOneShot("tone_1", 1.0f);  // another clip is not held back by the first one's cap
    EXPECT_EQ(audio.PlayingChannels(), SdlAudioBackend::MAX_PLAYS_PER_CLIP + 1);
}

TEST_F(SdlAudioBackendTest, BurstOfOneShotsIsDroppedRatherThanCuttingTheMusic) {
    SdlAudioBackend audio(Sounds());
    ASSERT_TRUE(audio.active());
    audio.StartVoice(1, "tone_0", 0.8f, true);
    for (int round = 0; round < SdlAudioBackend::MAX_PLAYS_PER_CLIP; ++round)
        for (int i = 0; i < LONG_CLIPS; ++i) audio.PlayOneShot(LongClip(i), 1.0f);
    EXPECT_EQ(audio.PlayingChannels(), 1 + SdlAudioBackend::ONE_SHOT_CHANNELS);
    EXPECT_TRUE(audio.VoicePlaying(1));
    EXPECT_EQ(audio.VoiceMixVolume(1), 102);
    // Voice channels stay free for voices even while every one-shot channel is busy.
    audio.StartVoice(2, "tone_1", 0.5f, false);
    EXPECT_TRUE(audio.VoicePlaying(2));
}

TEST_F(SdlAudioBackendTest, MissingOrDamagedClipIsReportedOnceAndIgnored) {
    testfiles::Spit(Sounds() / "damaged.wav", "RIFF\x10\0\0\0WAVEjunk, not a sound");
    for (const std::string name : {"absent", "damaged"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        SdlAudioBackend audio(Sounds());
        ASSERT_TRUE(audio.active());
        audio.PlayOneShot(name, 1.0f);
        audio.PlayOneShot(name, 1.0f);
        audio.StartVoice(3, name, 1.0f, true);
        EXPECT_EQ(audio.PlayingChannels(), 0);
        EXPECT_FALSE(audio.VoicePlaying(3));
        const std::string file = (Sounds() / (name + ".wav")).string();
        EXPECT_EQ(LinesStartingWith(log, LogLevel::Error, "cannot load sound " + file + ": "), 1);
        // Other clips are unaffected.
        audio.PlayOneShot("tone_0", 1.0f);
        EXPECT_EQ(audio.PlayingChannels(), 1);
    }
}

TEST_F(SdlAudioBackendTest, PathLikeNamesNeverReachOutsideTheFolder) {
    // Real files behind each name, so loading them would succeed if the name were let through.
    testfiles::Spit(_tmp.Path() / "outside.wav", ToneWav(4.0f));
    testfiles::Spit(Sounds() / "sub" / "inner.wav", ToneWav(4.0f));
    const std::string outside = (_tmp.Path() / "outside").string();
    for (const std::string name :
         {"../outside", "sub/inner", "sub\\inner", outside.c_str(), "sub/../tone_0", ".."}) {
        SCOPED_TRACE(name);
        LogCapture log;
        SdlAudioBackend audio(Sounds());
        ASSERT_TRUE(audio.active());
        audio.PlayOneShot(name, 1.0f);
        audio.StartVoice(1, name, 1.0f, true);
        audio.PlayOneShot(name, 1.0f);
        EXPECT_EQ(audio.PlayingChannels(), 0);
        EXPECT_FALSE(audio.VoicePlaying(1));
        EXPECT_EQ(LinesStartingWith(log, LogLevel::Error, "refusing sound name \"" + name + "\""), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(SdlAudioBackendTest, VoicesStopAndReplaceByIdAndIgnoreUnknownIds) {
    SdlAudioBackend audio(Sounds());
    ASSERT_TRUE(audio.active());
    audio.StartVoice(1, "tone_0", 1.0f, true);
    audio.StartVoice(2, "tone_1", 1.0f, true);
    EXPECT_EQ(audio.PlayingChannels(), 2);

    audio.StopVoice(1);
    EXPECT_FALSE(audio.VoicePlaying(1));
    EXPECT_TRUE(audio.VoicePlaying(2));
    EXPECT_EQ(audio.PlayingChannels(), 1);

    audio.StartVoice(2, "tone_2", 0.5f, true);  // replaces, does not add
    EXPECT_TRUE(audio.VoicePlaying(2));
    EXPECT_EQ(audio.VoiceMixVolume(2), 64);
    EXPECT_EQ(audio.PlayingChannels(), 1);

    audio.SetVoiceVolume(99, 1.0f);
    audio.StopVoice(99);
    audio.StopVoice(1);  // already stopped
    EXPECT_EQ(audio.VoiceMixVolume(99), -1);
    EXPECT_EQ(audio.VoiceMixVolume(2), 64);
    EXPECT_EQ(audio.PlayingChannels(), 1);

    // Replaced by a clip that cannot play: the old sound still stops.
    audio.StartVoice(2, "absent", 1.0f, true);
    EXPECT_FALSE(audio.VoicePlaying(2));
    EXPECT_EQ(audio.PlayingChannels(), 0);
}

TEST_F(SdlAudioBackendTest, LoopingVoiceOutlastsItsClipAndEndedVoicesFreeTheirChannel) {
    LogCapture log;
    SdlAudioBackend audio(Sounds());
    ASSERT_TRUE(audio.active());
    audio.StartVoice(1, "blip", 1.0f, true);
    audio.StartVoice(2, "blip", 1.0f, false);
    ASSERT_TRUE(audio.VoicePlaying(2));
    // The blip lasts 50 ms; give the device ample time to play it out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.VoicePlaying(2) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.VoicePlaying(2));
    EXPECT_TRUE(audio.VoicePlaying(1));

    // Voice 2 ran out, so its channel serves a new voice: every voice channel can be in use again.
    for (int id = 3; id < 3 + SdlAudioBackend::VOICE_CHANNELS - 1; ++id) {
        audio.StartVoice(id, LongClip(id), 1.0f, true);
        EXPECT_TRUE(audio.VoicePlaying(id)) << id;
    }
    EXPECT_EQ(audio.PlayingChannels(), SdlAudioBackend::VOICE_CHANNELS);

    // One voice too many is dropped with a single warning; the running ones keep playing.
    audio.StartVoice(50, "tone_8", 1.0f, true);
    audio.StartVoice(51, "tone_8", 1.0f, true);
    EXPECT_FALSE(audio.VoicePlaying(50));
    EXPECT_FALSE(audio.VoicePlaying(51));
    EXPECT_EQ(LinesStartingWith(log, LogLevel::Warning, "all 4 voice channels are busy"), 1);
    EXPECT_TRUE(audio.VoicePlaying(1));

    audio.StopVoice(1);
    audio.StartVoice(50, "tone_8", 1.0f, true);
    EXPECT_TRUE(audio.VoicePlaying(50));
}

TEST_F(SdlAudioBackendTest, WithoutADeviceEveryCallIsHarmless) {
    ScopedEnv noDevice("SDL_AUDIODRIVER", "nonexistent");
    LogCapture log;
    {
        SdlAudioBackend audio(Sounds());
        EXPECT_FALSE(audio.active());
        audio.PlayOneShot("tone_0", 1.0f);
        audio.PlayOneShot("absent", 1.0f);
        audio.PlayOneShot("../outside", 1.0f);
        audio.StartVoice(1, "tone_1", 1.0f, true);
        audio.SetVoiceVolume(1, 0.5f);
        audio.StopVoice(1);
        audio.StopVoice(2);
        EXPECT_EQ(audio.PlayingChannels(), 0);
        EXPECT_FALSE(audio.VoicePlaying(1));
        EXPECT_EQ(audio.VoiceMixVolume(1), -1);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("no sound device (")) << log.Lines()[0].text;
}

TEST_F(SdlAudioBackendTest, OnlyOneBackendDrivesTheMixerAndClosingReleasesIt) {
    LogCapture log;
    auto first = std::make_unique<SdlAudioBackend>(Sounds());
    ASSERT_TRUE(first->active());
    first->StartVoice(1, "tone_0", 1.0f, true);
    {
        SdlAudioBackend second(Sounds());
        EXPECT_FALSE(second.active());
        second.StartVoice(1, "tone_1", 1.0f, true);
        second.StopVoice(1);
        EXPECT_TRUE(log.ContainsPrefix("sound is already playing through another backend"));
    }
    // The second one going away closed nothing of the first.
    EXPECT_TRUE(first->VoicePlaying(1));
    first.reset();

    SdlAudioBackend again(Sounds());
    ASSERT_TRUE(again.active());
    EXPECT_EQ(again.PlayingChannels(), 0);
    again.PlayOneShot("tone_0", 1.0f);
    EXPECT_EQ(again.PlayingChannels(), 1);
}

}  // namespace
}  // namespace pellora
