#pragma once

// A click when the pointer goes down on a UI button (not on the click, so a press that is dragged
// off still sounds). A disabled button plays its fail sound, if it has one. It plays while the
// game is paused too, and leaves the time scale as it found it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace pellora {

class Button;

class ClickSound : public Component, public IPointerDownHandler {
public:
    static constexpr float VOLUME = 0.6f;

    void SetSound(std::string clip) { _sound = std::move(clip); }
    void SetSoundFail(std::string clip) { _soundFail = std::move(clip); }

    // The UI event system's pointer-down on this object.
    void OnPointerDown(PointerEventData& data) override;
    void PlaySound();

protected:
    void Start() override;

private:
    std::string _sound;
    std::string _soundFail;
    Ref<Button> _button;
};

}  // namespace pellora
