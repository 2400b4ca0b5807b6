#pragma once

// A button of the tower bar or the ability row with three looks: locked (its "Disabled" child
// shows instead of "Enabled"), not interactable (its listed images take a dimmed colour), and a
// price shown on the "Enabled"/"PriceText" label. Presses are not handled here: a DragButton on
// the same object asks IsInteractable before it accepts one.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class Image;

class GameButton : public Component {
public:
    // --- values the template sets --------------------------------------------------------------
    void SetDefaultColor(Color color) { _defaultColor = color; }
    void SetNoninteractingColor(Color color) { _noninteractingColor = color; }
    void SetImagesToChangeColor(std::vector<Ref<Image>> images) { _imagesToChangeColor = std::move(images); }
    void AddImageToChangeColor(Image* image);

    // "Enabled" shown and "Disabled" hidden, or the reverse; disabling also makes it not
    // interactable, enabling leaves that state as it was.
    void SetEnabled(bool enabled);
    // Stores the flag and recolours every listed image.
    void SetInteractable(bool interactable);
    // The price label shows the number, or "Max" for 0 (nothing more to buy).
    void SetPrice(int32_t price);
    bool IsInteractable() const { return _interactable; }

    // --- state, for the session's reports and tests ----------------------------------------------
    bool IsEnabled() const { return _enabled; }
    Color GetDefaultColor() const { return _defaultColor; }
    Color GetNoninteractingColor() const { return _noninteractingColor; }

private:
    Color _defaultColor = Color::White();
    Color _noninteractingColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<Ref<Image>> _imagesToChangeColor;
    bool _interactable = true;
    bool _enabled = true;  // last SetEnabled; true as laid out
};

}  // namespace pellora
