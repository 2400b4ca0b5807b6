#include "audio/ClickSound.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace pellora {

void ClickSound::Start() { _button = gameObject().GetComponent<Button>(); }

void ClickSound::OnPointerDown(PointerEventData& /*data*/) { PlaySound(); }

void ClickSound::PlaySound() {
    // Buttons of the pause panel are pressed at time scale 0: the click must sound all the same,
    // and the game must stay paused afterwards.
    Time& clock = time();
    float previousScale = clock.timeScale();
    clock.SetTimeScale(1.0f);
    const std::string* clip = nullptr;
    // Before Start (a press in the very first frame) the button is looked up here.
    Button* button = _button.Get();
    if (!button) button = gameObject().GetComponent<Button>();
    if (!button || button->IsInteractable())
        clip = &_sound;
    else if (!_soundFail.empty())
        clip = &_soundFail;
    if (clip && !clip->empty()) scene().Module<Audio>().PlayClipAtPoint(*clip, Vec3{}, VOLUME);
    clock.SetTimeScale(previousScale);
}

}  // namespace pellora
