/*
 * Checks how volumes and plays travel from a scene's Audio module and its AudioSource components
 * to the sound device. A probe stands in for the device and keeps the latest volume of each
 * running voice, which must equal the master volume times the voice's own. Other tests read the
 * module's own record of plays, and tick the scene to see a source end.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

namespace pellora {
namespace {

// What the sound device would hear: the current volume of every voice and each one-shot.
class DeviceProbe : public IAudioBackend {
public:
    std::map<int, float> voices;
    std::vector<std::pair<std::string, float>> oneShots;
    void PlayOneShot(const std::string& clip, float volume) override { oneShots.emplace_back(clip, volume); }
    void StartVoice(int id, const std::string&, float volume, bool) override { voices[id] = volume; }
    // Writing through the index adds a missing id, so an update sent after a stop would show up in
    // the check for no voices.
    void SetVoiceVolume(int id, float volume) override { voices[id] = volume; }
    void StopVoice(int id) override { voices.erase(id); }
};

TEST(AudioVolume, MasterVolumeReachesVoicesAlreadyPlaying) {
    Scene scene;
    auto device = std::make_shared<DeviceProbe>();
    Audio& audio = scene.Module<Audio>();
    audio.SetBackend(device);
    auto* music = scene.CreateGameObject("music")->AddComponent<AudioSource>();
    music->clip = "music_game";
    music->loop = true;
    music->volume = 0.5f;
    music->Play();
    // The checks below read the first entry of the map, so the test must end here if no voice
    // started.
    ASSERT_EQ(device->voices.size(), 1u);
    EXPECT_FLOAT_EQ(device->voices.begin()->second, 0.5f);

    audio.SetMasterVolume(0.0f);  // the sound switch turned off while the music runs
    EXPECT_FLOAT_EQ(device->voices.begin()->second, 0.0f);
    audio.PlayOneShot("tower_build", 0.8f);
    EXPECT_TRUE(device->oneShots.empty()) << "silence sends nothing to the device";
    audio.SetMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(device->voices.begin()->second, 0.5f) << "back to the voice's own volume";
    // The volumes multiply: 0.25 from the source times 0.5 from the master gives 0.125.
    music->SetVolume(0.25f);
    audio.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(device->voices.begin()->second, 0.125f);
    music->Stop();
    EXPECT_TRUE(device->voices.empty());
    EXPECT_FALSE(music->isPlaying());
}

// The record of plays is for tests and the play command; a survival run or an evening in the
// window plays sounds by the ten thousand, and only the latest are kept.
TEST(AudioRecord, KeepsOnlyTheLatestPlaysAndCountsThemAll) {
    Scene scene;
    Audio& audio = scene.Module<Audio>();
    for (int i = 0; i < 10000; ++i) audio.PlayOneShot("shot" + std::to_string(i));
    const int voice = audio.StartVoice("music", 1.0f, true);
    EXPECT_EQ(audio.plays().size(), Audio::MAX_KEPT_PLAYS);
    EXPECT_EQ(audio.playCount(), 10001u);
    // The music takes one kept place, so the limit less one is left for shots. With a limit of
    // 100, shots 9901 to 9999 would remain.
    EXPECT_EQ(audio.plays().front().clip, "shot" + std::to_string(10000 - Audio::MAX_KEPT_PLAYS + 1));
    EXPECT_EQ(audio.plays().back().clip, "music");
    EXPECT_FALSE(audio.plays().back().oneShot);
    audio.StopVoice(voice);
    audio.ClearPlays();
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_EQ(audio.playCount(), 0u);
}

TEST(AudioVolume, PlaysAreRecordedWithTheirFinalVolumeAndSourcesStopWhenSwitchedOff) {
    Scene scene;
    Audio& audio = scene.Module<Audio>();
    // The length of 0.2 decides the ticks below: at 0.1 the source still plays, at 0.25 it has
    // ended.
    Audio::RegisterClip({"test_click", 0.2f});
    audio.SetMasterVolume(0.5f);
    auto* source = scene.CreateGameObject("s")->AddComponent<AudioSource>();
    source->clip = "test_click";
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot("test_hit", 0.5f);
    ASSERT_EQ(audio.plays().size(), 2u);
    EXPECT_EQ(audio.plays()[1].clip, "test_hit");
    EXPECT_FLOAT_EQ(audio.plays()[1].volume, 0.25f);
    scene.Tick(0.1f);
    EXPECT_TRUE(source->isPlaying());
    scene.Tick(0.15f);
    EXPECT_FALSE(source->isPlaying()) << "a clip plays for its length";
    // The clip has run out, so it must start again before switching the object off can prove
    // anything.
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace pellora
