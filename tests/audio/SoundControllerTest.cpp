/*
 * Checks that a request for a sound ends up as a play with the right clip and volume, and that a
 * scene answers to one current controller at a time. The tests add a controller, tick the scene so
 * that it starts, then ask for sounds either on the controller itself or through the static Play,
 * which finds the controller by its scene. Results are read from the list of plays in the scene's
 * Audio module, which keeps growing until it is cleared. The tick has to come first: before it Of
 * returns null and a request leaves no play.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"

namespace pellora {
namespace {

// Every clip gets the same prefix, so a test with two controllers can tell from the recorded clip
// alone which one played: "second_" makes the lightning clip "second_lightning". The controller
// returned has not started yet; the caller must tick the scene before it becomes the current one.
SoundController* AddController(Scene& scene, const std::string& prefix) {
    auto* sound = scene.CreateGameObject("SoundController")->AddComponent<SoundController>();
    sound->SetBuildTowerSound(prefix + "build");
    sound->SetBuildUpgradeTowerSound(prefix + "upgrade");
    sound->SetEnemyEndSound(prefix + "end");
    sound->SetStarSound(prefix + "star");
    sound->SetLastStarSound(prefix + "last_star");
    sound->SetEventSound(SoundTypes::CrystallCollected, prefix + "crystal");
    sound->SetEventSound(SoundTypes::BigLightning, prefix + "lightning");
    return sound;
}

TEST(SoundController, EachEffectPlaysItsClipAtItsVolumeUnderTheMasterVolume) {
    struct Case {
        std::function<void(SoundController&)> play;
        const char* clip;
        float volume;
    };
    // The first five rows call the controller directly, the last two go through the static Play
    // with the controller's own scene, so both ways in are held to the same result.
    const Case cases[] = {
        {[](SoundController& s) { s.PlayTowerBuild(); }, "build", 0.4f},
        {[](SoundController& s) { s.PlayUpgradeTowerBuild(); }, "upgrade", 0.4f},
        {[](SoundController& s) { s.PlayEnemyEnd(); }, "end", 1.0f},
        {[](SoundController& s) { s.PlayStar(); }, "star", 0.6f},
        {[](SoundController& s) { s.PlayLastStar(); }, "last_star", 0.6f},
        {[](SoundController& s) { SoundController::Play(s.scene(), SoundTypes::CrystallCollected); },
         "crystal", 0.6f},
        {[](SoundController& s) { SoundController::Play(s.scene(), SoundTypes::BigLightning); }, "lightning",
         0.6f},
    };
    // Master 0 is in the list because a silenced effect must still be recorded as one play, at
    // volume 0, and not be dropped. At master 0.5 the build sound is expected at 0.4 * 0.5 = 0.2.
    for (float master : {1.0f, 0.5f, 0.0f}) {
        Scene scene;
        SoundController* sound = AddController(scene, "");
        scene.Tick(1.0f / 60.0f);
        Audio& audio = scene.Module<Audio>();
        audio.SetMasterVolume(master);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.clip) + " at master " + std::to_string(master));
            // Without this the size check would fail from the second case on, and plays()[0] would
            // still be the first clip.
            audio.ClearPlays();
            c.play(*sound);
            ASSERT_EQ(audio.plays().size(), 1u);
            EXPECT_EQ(audio.plays()[0].clip, c.clip);
            EXPECT_FLOAT_EQ(audio.plays()[0].volume, c.volume * master);
            EXPECT_TRUE(audio.plays()[0].oneShot);
        }
    }
}

TEST(SoundController, SetsUpItsOwnSourceWhenItStarts) {
    Scene scene;
    SoundController* sound = AddController(scene, "");
    // Adding the component does not make it the current controller; that happens in the first
    // tick.
    EXPECT_EQ(SoundController::Of(scene), nullptr);
    sound->PlayTowerBuild();  // asked before it started: quietly nothing
    EXPECT_TRUE(scene.Module<Audio>().plays().empty());
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(SoundController::Of(scene), sound);
    // The test adds no AudioSource, so the one found here was made by the controller when it
    // started.
    ASSERT_NE(sound->GetSource(), nullptr);
    EXPECT_FLOAT_EQ(sound->GetSource()->volume, 1.0f);
    EXPECT_FALSE(sound->GetSource()->playOnAwake);
    EXPECT_FALSE(sound->GetSource()->isPlaying());
}

TEST(SoundController, EventSoundsNeedAControllerAndMayBeSilent) {
    {
        Scene scene;
        SoundController::Play(scene, SoundTypes::BigLightning);  // no controller anywhere
        EXPECT_TRUE(scene.Module<Audio>().plays().empty());
    }
    Scene scene;
    // Added by hand rather than through AddController, so the controller starts and becomes
    // current but has no clip set.
    auto* sound = scene.CreateGameObject("SoundController")->AddComponent<SoundController>();
    scene.Tick(1.0f / 60.0f);
    SoundController::Play(scene, SoundTypes::CrystallCollected);
    EXPECT_TRUE(scene.Module<Audio>().plays().empty()) << "no clip set: the event stays silent";
    // The check follows a tick, so it covers the state after the frame has run, not the moment
    // right after Destroy. The pointer sound must not be used from here on.
    scene.Destroy(&sound->gameObject());
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(SoundController::Of(scene), nullptr);
    // Nothing is expected of this call but that it returns without reaching for the destroyed
    // controller.
    SoundController::Play(scene, SoundTypes::CrystallCollected);
}

TEST(SoundController, ALaterControllerReplacesTheEarlierOne) {
    Scene scene;
    HeadlessRunner runner(scene);
    SoundController* first = AddController(scene, "first_");
    runner.Frames(1);
    // The Ref turns false once its object is destroyed, which a plain pointer cannot show.
    Ref<SoundController> firstRef = first;
    // Each controller gets a frame of its own, so the order in which they start is fixed.
    SoundController* second = AddController(scene, "second_");
    runner.Frames(1);
    EXPECT_EQ(SoundController::Of(scene), second);
    EXPECT_FALSE(firstRef) << "the old controller is destroyed";
    scene.Module<Audio>().ClearPlays();
    SoundController::Play(scene, SoundTypes::BigLightning);
    ASSERT_EQ(scene.Module<Audio>().plays().size(), 1u);
    EXPECT_EQ(scene.Module<Audio>().plays()[0].clip, "second_lightning");
}

TEST(SoundController, ASceneLoadLeavesNoControllerBehind) {
    static constexpr int SCENE_WITH_SOUND = 9101;
    static constexpr int SCENE_WITHOUT_SOUND = 9102;
    // The builder runs when its scene is loaded. The second builder adds nothing, so a controller
    // found after the second load could only be left over from the first.
    Scene::RegisterScene(SCENE_WITH_SOUND, "test-with-sound", [](Scene& s) { AddController(s, "a_"); });
    Scene::RegisterScene(SCENE_WITHOUT_SOUND, "test-without-sound", [](Scene&) {});
    Scene scene;
    scene.LoadSceneNow(SCENE_WITH_SOUND);
    scene.Tick(1.0f / 60.0f);
    // Shows that there was a controller to lose; otherwise the null check after the second load
    // would prove nothing.
    ASSERT_NE(SoundController::Of(scene), nullptr);
    scene.LoadSceneNow(SCENE_WITHOUT_SOUND);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(SoundController::Of(scene), nullptr);
    SoundController::Play(scene, SoundTypes::BigLightning);
    EXPECT_TRUE(scene.Module<Audio>().plays().empty());
}

// The current controller belongs to its scene world: two worlds (two tests, the menu's demo and a
// headless run) never play into each other's.
TEST(SoundController, EachSceneWorldHasItsOwnController) {
    Scene one, two;
    SoundController* first = AddController(one, "one_");
    SoundController* second = AddController(two, "two_");
    // Both worlds are started before either is asked. If the current controller were kept in one
    // place for all scenes, the later start would win and Of(one) would return second.
    one.Tick(1.0f / 60.0f);
    two.Tick(1.0f / 60.0f);
    EXPECT_EQ(SoundController::Of(one), first);
    EXPECT_EQ(SoundController::Of(two), second);
    SoundController::Play(one, SoundTypes::BigLightning);
    ASSERT_EQ(one.Module<Audio>().plays().size(), 1u);
    EXPECT_EQ(one.Module<Audio>().plays()[0].clip, "one_lightning");
    EXPECT_TRUE(two.Module<Audio>().plays().empty());
}

}  // namespace
}  // namespace pellora
