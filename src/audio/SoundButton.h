#pragma once

// The sound on/off switch of the menus. A press flips the stored SoundOn value and the master
// volume with it; the label reads the localised "on"/"off" and the icon dims (and may change
// picture) while sound is off.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class Image;
class Text;

class SoundButton : public Component {
public:
    static constexpr float DIMMED_ALPHA = 0.4f;

    // --- values the scene sets (all optional) ----------------------------------------------------------
    void SetText(Text* text);
    void SetIcon(Image* icon);
    void SetChangeOpacity(bool changeOpacity) { _changeOpacity = changeOpacity; }
    void SetDisabledSprite(std::string sprite) { _disabledSprite = std::move(sprite); }

    // Bound to the button's click.
    void ClickSound();
    void UpdateText();
    // The localised "on" or "off", with every two-character "\n" made a line break; empty when the
    // table has no such key.
    static std::string TranslatedText(bool soundActive);

    const std::string& GetEnabledSprite() const { return _enabledSprite; }

protected:
    void Start() override;

private:
    Ref<Text> _text;
    Ref<Image> _icon;
    bool _changeOpacity = true;
    std::string _enabledSprite;
    std::string _disabledSprite;
};

}  // namespace pellora
