/*
 * Runs the music player in simulated time and judges it by the plays that the scene's Audio module
 * has recorded. AddPlayer builds a player over short clips, so a few seconds of frames bring
 * tracks to their end, and Voices reduces the record to the music alone. The first tests cover
 * order, wrapping and an empty list; the last two use BuildSoundObjects to check that one player
 * outlives scene changes and repeated building. A player needs a frame to begin, so the tests run
 * one before they look at its track.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/MusicPlayer.h"
#include "content/audio/AudioContent.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"

namespace pellora {
namespace {

constexpr float TRACK_SECONDS = 2.0f;

// A player of its own short tracks, so a test can hear them end.
MusicPlayer* AddPlayer(Scene& scene, std::vector<std::string> tracks) {
    // The names are read here before tracks is moved into the player at the end. Each clip lasts
    // TRACK_SECONDS, which the timing of the loop test depends on.
    for (const std::string& t : tracks) Audio::RegisterClip({t, TRACK_SECONDS});
    GameObject* object = scene.CreateGameObject(MusicPlayer::OBJECT_NAME);
    // The source goes onto the object first, so it is already there when the player is added.
    object->AddComponent<AudioSource>();
    auto* player = object->AddComponent<MusicPlayer>();
    player->SetBackgroundMusic(std::move(tracks));
    return player;
}

// The music voices started so far, in order.
std::vector<std::string> Voices(Scene& scene) {
    std::vector<std::string> out;
    // One-shot plays are left out, so that only music counts.
    for (const AudioPlay& p : scene.Module<Audio>().plays())
        if (!p.oneShot) out.push_back(p.clip);
    return out;
}

TEST(MusicPlayer, StartsAfterARandomTrackAndPlaysTheListInALoop) {
    const std::vector<std::string> tracks{"t_a", "t_b", "t_c"};
    for (uint64_t seed : {1u, 2u, 3u, 7u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Scene scene;
        scene.random().SetSeed(seed);
        // A second generator with the same seed foretells the player's draw. This holds only as
        // long as that draw is the first one made from the scene's generator.
        Random replay(seed);
        const int drawn = replay.Range(0, 3);
        HeadlessRunner runner(scene);
        AddPlayer(scene, tracks);
        runner.Frames(1);
        // The first track heard is the one after the drawn index.
        std::vector<std::string> expected{tracks[static_cast<size_t>((drawn + 1) % 3)]};
        ASSERT_EQ(Voices(scene), expected);
        // Tracks start at about 0, 2, 4, 6 and 8 seconds, so 8.5 seconds give five voices; the
        // extra half second absorbs small delays between tracks. If 2 was drawn, they are t_a,
        // t_b, t_c, t_a, t_b.
        runner.Seconds(TRACK_SECONDS * 4 + 0.5);
        for (int i = 2; i <= 5; ++i) expected.push_back(tracks[static_cast<size_t>((drawn + i) % 3)]);
        EXPECT_EQ(Voices(scene), expected) << "one track after the other, round and round";
    }
}

TEST(MusicPlayer, NextAndPreviousWrapAround) {
    struct Case {
        std::vector<std::string> tracks;
        int start;
        bool next;
        int expected;
    };
    const Case cases[] = {
        {{"t_a", "t_b", "t_c"}, 0, false, 2},  // previous from the first goes to the last
        {{"t_a", "t_b", "t_c"}, 2, true, 0},
        {{"t_a", "t_b", "t_c"}, 1, true, 2},
        {{"t_a", "t_b", "t_c"}, 1, false, 0},
        {{"t_a"}, 0, true, 0},  // one track: both restart it
        {{"t_a"}, 0, false, 0},
    };
    for (const Case& c : cases) {
        Scene scene;
        MusicPlayer* player = AddPlayer(scene, c.tracks);
        scene.Tick(1.0f / 60.0f);
        // Step to the starting track first.
        while (player->GetCurrentTrackNumber() != c.start) player->PlayNext();
        // Counted after the stepping, so that exactly one new voice belongs to the move under
        // test.
        const size_t before = Voices(scene).size();
        c.next ? player->PlayNext() : player->PlayPrevious();
        EXPECT_EQ(player->GetCurrentTrackNumber(), c.expected);
        ASSERT_EQ(Voices(scene).size(), before + 1) << "the chosen track starts from its beginning";
        EXPECT_EQ(Voices(scene).back(), c.tracks[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(player->GetCurrentClip(), c.tracks[static_cast<size_t>(c.expected)]);
    }
}

// With no tracks there is no index to draw or wrap, so each way of starting music must return
// without playing anything.
TEST(MusicPlayer, EmptyTrackListStaysQuiet) {
    Scene scene;
    HeadlessRunner runner(scene);
    MusicPlayer* player = AddPlayer(scene, {});
    runner.Frames(3);
    player->PlayNext();
    player->PlayPrevious();
    player->StartRandom();
    EXPECT_TRUE(Voices(scene).empty());
}

TEST(MusicPlayer, OnePlayerSurvivesSceneLoadsWithoutRestarting) {
    static constexpr int MENU = 9201;
    static constexpr int GAME = 9202;
    // Both scenes bring their own music object, as the menu and game scenes do.
    Scene::RegisterScene(MENU, "test-menu", [](Scene& s) { BuildSoundObjects(s); });
    Scene::RegisterScene(GAME, "test-game", [](Scene& s) { BuildSoundObjects(s); });

    Scene scene;
    HeadlessRunner runner(scene);
    scene.LoadSceneNow(MENU);
    runner.Frames(1);
    GameObject* survivor = MusicPlayer::Surviving(scene);
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->name(), "BackgroundMusic");
    // Taken once, before the loads. Any restart would add a voice and make the later comparisons
    // with this list fail.
    const std::vector<std::string> heard = Voices(scene);
    ASSERT_EQ(heard.size(), 1u);
    const int track = survivor->GetComponent<MusicPlayer>()->GetCurrentTrackNumber();

    for (int load : {GAME, MENU, GAME}) {
        // The two frames leave time for the load to happen and for the new scene's copy to remove
        // itself before the players are counted.
        scene.LoadScene(load);
        runner.Frames(2);
        SCOPED_TRACE("after loading " + std::to_string(load));
        EXPECT_EQ(MusicPlayer::Surviving(scene), survivor);
        EXPECT_EQ(scene.FindObjectsOfType<MusicPlayer>().size(), 1u) << "the new scene's copy removed itself";
        EXPECT_EQ(scene.Find("BackgroundMusic"), survivor);
        EXPECT_EQ(Voices(scene), heard) << "the music is not restarted by a scene change";
        EXPECT_EQ(survivor->GetComponent<MusicPlayer>()->GetCurrentTrackNumber(), track);
        EXPECT_TRUE(survivor->GetComponent<AudioSource>()->isPlaying());
    }
}

TEST(MusicPlayer, BuildSoundObjectsHandsBackTheSurvivor) {
    Scene scene;
    HeadlessRunner runner(scene);
    SoundObjects first = BuildSoundObjects(scene);
    runner.Frames(1);
    // Built again in the same scene, the set must name the first music player and not a new copy,
    // so a caller never holds an object that is about to go. The sound controller must still be
    // there.
    SoundObjects second = BuildSoundObjects(scene);
    EXPECT_EQ(second.musicPlayer, first.musicPlayer);
    ASSERT_NE(second.soundController, nullptr);
    // After one more frame a single player is left.
    runner.Frames(1);
    EXPECT_EQ(scene.FindObjectsOfType<MusicPlayer>().size(), 1u);
}

}  // namespace
}  // namespace pellora
