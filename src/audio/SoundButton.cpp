/*
 * Switches the master volume on and off and shows the state on a label and an icon. The stored
 * SoundOn value is the only state: ClickSound rewrites it, and UpdateText reads it back to redraw,
 * so it must be stored before the redraw.
 */
#include "audio/SoundButton.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vocabulary/GameData.h"

namespace pellora {

namespace {

constexpr int32_t SOUND_IS_ON = 1;

}  // namespace

void SoundButton::SetText(Text* text) { _text = text; }
void SoundButton::SetIcon(Image* icon) { _icon = icon; }

void SoundButton::Start() {
    // Taken before UpdateText can swap in the disabled picture. An icon set after Start leaves
    // this empty, and the picture then never changes.
    if (Image* icon = _icon.Get()) _enabledSprite = icon->sprite;
    UpdateText();
}

void SoundButton::ClickSound() {
    Audio& audio = scene().Module<Audio>();
    // Any stored value other than 1 counts as off, so a press then turns sound on.
    if (GameData::GetData(DataKey::SoundOn) == SOUND_IS_ON) {
        audio.SetMasterVolume(0.0f);
        GameData::SetData(DataKey::SoundOn, 0);
    } else {
        audio.SetMasterVolume(1.0f);
        GameData::SetData(DataKey::SoundOn, SOUND_IS_ON);
    }
    UpdateText();
}

void SoundButton::UpdateText() {
    bool soundOn = GameData::GetData(DataKey::SoundOn) == SOUND_IS_ON;
    if (Text* text = _text.Get()) text->text = TranslatedText(soundOn);
    Image* icon = _icon.Get();
    if (!icon) return;
    if (_changeOpacity) {
        Color c = icon->color;
        c.a = soundOn ? 1.0f : DIMMED_ALPHA;
        icon->color = c;
    }
    // Both names are needed, or a toggle would leave the icon with an empty sprite.
    if (!_enabledSprite.empty() && !_disabledSprite.empty())
        icon->sprite = soundOn ? _enabledSprite : _disabledSprite;
}

std::string SoundButton::TranslatedText(bool soundActive) {
    std::optional<std::string> found = Services::Current().GetLocalisation().Find(soundActive ? "on" : "off");
    if (!found) return {};
    // The tables write line breaks as the two characters backslash and n.
    std::string out;
    const std::string& in = *found;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // The bounds test lets a lone backslash at the end be copied as it is.
        if (in[i] == '\\' && i + 1 < in.size() && in[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += in[i];
        }
    }
    return out;
}

}  // namespace pellora
