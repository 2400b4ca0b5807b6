#pragma once

// A tower-kind button that is an ordinary clickable engine button: the same three operations as
// GameButton, but the button's own interactable flag does the greying. The tower bar uses
// GameButton; this variant serves layouts where a plain click is enough.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class Button;

class ITowerButtonController {
public:
    virtual ~ITowerButtonController() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual void SetPrice(int32_t price) = 0;
};

class TowerButtonController : public Component, public ITowerButtonController {
public:
    // Only switches the "Enabled" and "Disabled" children.
    void SetEnabled(bool enabled) override;
    void SetInteractable(bool interactable) override;
    // "Enabled"/"PriceText" shows the price, or "Max" for 0.
    void SetPrice(int32_t price) override;

    bool IsInteractable() const;

protected:
    void Awake() override;

private:
    Ref<Button> _button;
};

}  // namespace pellora
