#include "ui/Toast.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace pellora {

void Toast::SetText(Text* text) {
    _text = text;
}

void Toast::Show(std::string message) {
    _message = std::move(message);
    if (Text* t = _text.Get())
        t->text = _message;
    _timer = SHOW_TIME;
    gameObject().SetActive(true);
}

bool Toast::IsShown() const {
    return gameObject().activeInHierarchy() && _timer > 0.0f;
}

void Toast::Update() {
    if (_timer <= 0.0f)
        return;
    // Real time: a notice given while paused or on the result screen still goes away.
    _timer -= time().unscaledDeltaTime();
    if (_timer <= 0.0f)
        gameObject().SetActive(false);
}

}  // namespace pellora
