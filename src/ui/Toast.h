#pragma once

// A short notice at the bottom of the screen ("Build on an earth plot") that goes away by itself
// after a few real seconds; a new notice replaces the one shown and starts the time again.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class Text;

class Toast : public Component {
public:
    static constexpr float SHOW_TIME = 2.5f;

    void SetText(Text* text);
    void Show(std::string message);
    bool IsShown() const;
    const std::string& GetMessage() const { return _message; }

protected:
    void Update() override;

private:
    Ref<Text> _text;
    std::string _message;
    float _timer = 0.0f;
};

}  // namespace pellora
