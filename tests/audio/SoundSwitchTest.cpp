// The sound switch of the menus and the click of UI buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/ClickSound.h"
#include "audio/SoundButton.h"
#include "content/audio/AudioContent.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/services/TestServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vocabulary/GameData.h"

namespace pellora {
namespace {

// Hears what the engine sends to the sound device.
class RecordingBackend : public IAudioBackend {
public:
    // Pairs of voice id and volume in the order they arrive, from the start of a voice as well as
    // from later changes, so back() is the last volume the device was told.
    std::vector<std::pair<int, float>> voiceVolumes;
    // One-shots carry no voice id to follow, so they are left out of voiceVolumes.
    void PlayOneShot(const std::string&, float) override {}
    void StartVoice(int id, const std::string&, float volume, bool) override {
        voiceVolumes.push_back({id, volume});
    }
    void SetVoiceVolume(int id, float volume) override { voiceVolumes.push_back({id, volume}); }
    void StopVoice(int) override {}
};

// A switch with its label and icon, already run for one frame. The switch takes its first look
// from the stored SoundOn value, so a test that wants another value must store it before building
// this.
struct SwitchScene {
    SwitchScene(bool changeOpacity = true, std::string disabledSprite = "sound_off") {
        GameObject* object = scene.CreateGameObject("SoundButton");
        label = scene.CreateGameObject("Label", &object->transform())->AddComponent<Text>();
        icon = scene.CreateGameObject("Icon", &object->transform())->AddComponent<Image>("sound_on");
        // Three different colour parts rather than white, so a switch that overwrote the colour
        // instead of changing only its alpha would be caught.
        icon->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
        button = object->AddComponent<SoundButton>();
        button->SetText(label);
        button->SetIcon(icon);
        button->SetChangeOpacity(changeOpacity);
        button->SetDisabledSprite(std::move(disabledSprite));
        // Set before the first frame, so no voice can start unheard.
        scene.Module<Audio>().SetBackend(backend);
        // The switch starts in this frame; label, icon and options are set before it because the
        // first look depends on them.
        runner.Frames(1);
    }
    float Master() { return scene.Module<Audio>().masterVolume(); }

    Scene scene;
    // Built from scene, so it must be declared after it: members are made in the order of
    // declaration and destroyed in reverse.
    HeadlessRunner runner{scene};
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
    SoundButton* button = nullptr;
    Text* label = nullptr;
    Image* icon = nullptr;
};

TEST(SoundButton, SwitchFlipsTheStoredValueTheMasterVolumeAndTheLook) {
    TestServices services;
    // The steps below count on this start value: the first click has to switch off and the second
    // on.
    ASSERT_EQ(GameData::GetData(DataKey::SoundOn), 1) << "sound is on for a new player";
    SwitchScene s;
    EXPECT_EQ(s.label->text, "Sound\non");
    // The scene never sets an enabled picture, yet the switch has to know one, or it could not put
    // the icon back on the second click.
    EXPECT_EQ(s.button->GetEnabledSprite(), "sound_on");
    EXPECT_FLOAT_EQ(s.icon->color.a, 1.0f);

    s.button->ClickSound();
    EXPECT_EQ(GameData::GetData(DataKey::SoundOn), 0);
    EXPECT_FLOAT_EQ(s.Master(), 0.0f);
    EXPECT_EQ(s.label->text, "Sound\noff");
    EXPECT_EQ(s.icon->sprite, "sound_off");
    EXPECT_EQ(s.icon->color, (Color{0.2f, 0.4f, 0.6f, 0.4f})) << "dimmed, in its own colour";

    // Reads the value again through restarted preferences, so a value held only in memory would be
    // lost here.
    services.RestartPrefs();
    EXPECT_EQ(GameData::GetData(DataKey::SoundOn), 0) << "the switch survives a restart of the app";

    s.button->ClickSound();
    EXPECT_EQ(GameData::GetData(DataKey::SoundOn), 1);
    EXPECT_FLOAT_EQ(s.Master(), 1.0f);
    EXPECT_EQ(s.label->text, "Sound\non");
    EXPECT_EQ(s.icon->sprite, "sound_on");
    EXPECT_EQ(s.icon->color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST(SoundButton, AnyStoredValueButOneCountsAsOff) {
    TestServices services;
    // 7 shows as off, so the click goes from off to on and stores a plain 1. If any value but zero
    // counted as on, the same click would store 0.
    GameData::SetData(DataKey::SoundOn, 7);
    SwitchScene s;
    EXPECT_EQ(s.label->text, "Sound\noff");
    s.button->ClickSound();
    EXPECT_EQ(GameData::GetData(DataKey::SoundOn), 1);
    EXPECT_FLOAT_EQ(s.Master(), 1.0f);
}

TEST(SoundButton, SwitchingOffSilencesTheMusicAlreadyPlaying) {
    TestServices services;
    SwitchScene s;
    GameObject* music = s.scene.CreateGameObject("BackgroundMusic");
    auto* source = music->AddComponent<AudioSource>();
    source->clip = "music_game";
    source->loop = true;
    source->volume = 0.8f;
    source->Play();
    // Calling back() on an empty vector is undefined, so the test stops here if the music started
    // no voice.
    ASSERT_FALSE(s.backend->voiceVolumes.empty());
    // Kept so that the later checks can tell it is this same voice whose volume changes. Its first
    // volume is the source's own times the master: 0.8 * 1 = 0.8.
    const int voice = s.backend->voiceVolumes.back().first;
    EXPECT_FLOAT_EQ(s.backend->voiceVolumes.back().second, 0.8f);

    // No frame runs between the click and the check: the new master volume has to reach a voice
    // that is already playing at once.
    s.button->ClickSound();
    EXPECT_EQ(s.backend->voiceVolumes.back(), (std::pair<int, float>{voice, 0.0f}));
    // The source's own 0.8 has to survive the silence, or the voice could not come back at 0.8 *
    // 1.
    s.button->ClickSound();
    EXPECT_EQ(s.backend->voiceVolumes.back().first, voice);
    EXPECT_FLOAT_EQ(s.backend->voiceVolumes.back().second, 0.8f);
}

TEST(SoundButton, OptionalPartsMayBeMissing) {
    // All three parts share these services, and the click in each part leaves SoundOn at 0, so
    // each part stores 1 again before it builds its scene.
    TestServices services;
    {
        // No opacity change: only the picture tells.
        GameData::SetData(DataKey::SoundOn, 1);
        SwitchScene s(false);
        s.button->ClickSound();
        EXPECT_FLOAT_EQ(s.icon->color.a, 1.0f);
        EXPECT_EQ(s.icon->sprite, "sound_off");
    }
    {
        // No disabled picture: the picture stays, the dimming still shows.
        GameData::SetData(DataKey::SoundOn, 1);
        SwitchScene s(true, "");
        s.button->ClickSound();
        EXPECT_EQ(s.icon->sprite, "sound_on");
        EXPECT_FLOAT_EQ(s.icon->color.a, 0.4f);
    }
    // Neither label nor icon: the switch still works.
    GameData::SetData(DataKey::SoundOn, 1);
    Scene scene;
    auto* bare = scene.CreateGameObject("SoundButton")->AddComponent<SoundButton>();
    scene.Tick(1.0f / 60.0f);
    bare->ClickSound();
    EXPECT_EQ(GameData::GetData(DataKey::SoundOn), 0);
    EXPECT_FLOAT_EQ(scene.Module<Audio>().masterVolume(), 0.0f);
}

TEST(SoundButton, LabelTextComesFromTheLanguageTable) {
    struct Case {
        std::string language;
        // The texts hold a backslash followed by the letter n, written "\\n" in C++, while the
        // expected text holds a real line break.
        Localisation::Table table;
        bool soundOn;
        std::string expected;
    };
    // The last two rows are the edges of the replacement: a backslash at the very end stays, and
    // of backslash, backslash, n only the last two characters become a line break, which leaves
    // one backslash in front of it.
    const Case cases[] = {
        {"ru", {{"on", "Звук\\nвкл"}, {"off", "Звук\\nвыкл"}}, true, "Звук\nвкл"},
        {"ru", {{"on", "Звук\\nвкл"}, {"off", "Звук\\nвыкл"}}, false, "Звук\nвыкл"},
        {"xx", {{"on", "a\\nb\\nc"}}, true, "a\nb\nc"},
        {"xx", {{"on", "ends with \\"}}, true, "ends with \\"},
        {"xx", {{"on", "\\\\n"}}, true, "\\\n"},
    };
    for (const Case& c : cases) {
        // New services for each row, so the table of one row cannot answer for the next.
        TestServices services(c.language);
        services.GetLocalisation().SetTable(c.language, c.table);
        EXPECT_EQ(SoundButton::TranslatedText(c.soundOn), c.expected) << c.language;
    }
    // A table without the keys (and no English to fall back on) leaves the label empty.
    TestServices services("xx");
    services.GetLocalisation().SetTable("xx", {});
    services.GetLocalisation().SetTable("en", {});
    EXPECT_EQ(SoundButton::TranslatedText(true), "");
    SwitchScene s;
    EXPECT_EQ(s.label->text, "");
}

TEST(SoundButton, AGameSceneHonoursTheStoredSwitch) {
    TestServices services;
    struct Case {
        int32_t stored;
        float master;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{1, 1.0f}, Case{5, 0.0f}}) {
        GameData::SetData(DataKey::SoundOn, c.stored);
        Scene scene;
        // The master volume starts at the opposite of what is expected, so a builder that left it
        // alone would fail. For stored 5 it starts at 1 and has to become 0.
        scene.Module<Audio>().SetMasterVolume(c.master == 0.0f ? 1.0f : 0.0f);
        BuildSoundObjects(scene);
        EXPECT_FLOAT_EQ(scene.Module<Audio>().masterVolume(), c.master) << "stored " << c.stored;
        scene.Tick(1.0f / 60.0f);
        // Muted music must still start and be recorded, at volume 0, so the list may not be empty
        // even when 0 is stored. The check also guards the back() below.
        ASSERT_FALSE(scene.Module<Audio>().plays().empty());
        EXPECT_FLOAT_EQ(scene.Module<Audio>().plays().back().volume, c.master)
            << "the music starts at that volume";
    }
}

// --- clicks -----------------------------------------------------------------------------------------

struct ClickScene {
    // Builds a 200 x 100 button on a canvas and leaves it at its default place. The tests hit it
    // at {640, 360} and miss it at {10, 10}, so a change of size or place must keep the first
    // point inside and the second outside.
    ClickScene() {
        GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* object = scene.CreateGameObject("PauseButton", &canvas->transform());
        object->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        object->AddComponent<Image>();
        button = object->AddComponent<Button>();
        // The scene names no clips: the tests expect AttachClickSound to bring "click" and
        // "click_fail" with it.
        click = AttachClickSound(*object);
        runner.Frames(1);
    }
    // Clip names in the order they were played. The tests with this scene never clear the list, so
    // its size is the total since the scene was built.
    std::vector<std::string> Clicks() {
        std::vector<std::string> out;
        for (const AudioPlay& p : scene.Module<Audio>().plays()) out.push_back(p.clip);
        return out;
    }

    Scene scene;
    HeadlessRunner runner{scene};
    InputDriver input{scene, runner};
    Button* button = nullptr;
    ClickSound* click = nullptr;
};

TEST(ClickSound, PressOnAButtonClicksEvenWhilePaused) {
    // Scale 0 is the paused game. The click may not depend on game time, so it has to sound there
    // just as at 1 and 4.
    for (float scale : {1.0f, 0.0f, 4.0f}) {
        ClickScene s;
        s.scene.time().SetTimeScale(scale);
        s.input.Press({640, 360});
        s.input.Frames(1);
        EXPECT_EQ(s.Clicks(), std::vector<std::string>{"click"}) << "on the press, before any release";
        EXPECT_EQ(s.scene.time().timeScale(), scale) << "the game's speed is left as it was";
        s.input.Release();
        s.input.Frames(1);
        // The release must not add a second click to the one from the press.
        EXPECT_EQ(s.Clicks().size(), 1u);
        EXPECT_FLOAT_EQ(s.scene.Module<Audio>().plays()[0].volume, 0.6f);
    }
}

TEST(ClickSound, DisabledButtonPlaysTheFailSoundIfThereIsOne) {
    ClickScene s;
    s.button->SetInteractable(false);
    s.input.Click({640, 360});
    EXPECT_EQ(s.Clicks(), std::vector<std::string>{"click_fail"});

    s.click->SetSoundFail("");
    s.input.Click({640, 360});
    // The one entry is still the click_fail of the first press.
    EXPECT_EQ(s.Clicks().size(), 1u) << "no fail sound: a disabled button is silent";

    s.button->SetInteractable(true);
    s.input.Click({640, 360});
    EXPECT_EQ(s.Clicks().back(), "click");
    s.input.Click({10, 10});
    // Two entries in all, click_fail and then click; the press at {10, 10} adds none.
    EXPECT_EQ(s.Clicks().size(), 2u) << "a press beside the button is not its click";
}

TEST(ClickSound, WithoutAButtonItAlwaysClicks) {
    Scene scene;
    auto* click = scene.CreateGameObject("Label")->AddComponent<ClickSound>();
    click->SetSound("click");
    // Set on purpose: with no Button that could be disabled, PlaySound has to pick the normal clip
    // although a fail sound is there.
    click->SetSoundFail("click_fail");
    scene.Tick(1.0f / 60.0f);
    click->PlaySound();
    ASSERT_EQ(scene.Module<Audio>().plays().size(), 1u);
    EXPECT_EQ(scene.Module<Audio>().plays()[0].clip, "click");
}

}  // namespace
}  // namespace pellora
