#pragma once

// Press-and-drag on a button: an accepted press (the GameButton on the same object is
// interactable) shrinks the button, tells the delegate ButtonSelected and plays the success
// sound (a finger's press only once it moves past the drag threshold, so that a finger held
// still can read the button's description); every pointer movement after the drag threshold reports the world
// point under the pointer; the release reports ButtonDeselected, and ButtonTapped too when the pointer never
// moved the drag threshold. A refused press plays the fail sound and tells
// the delegate (ButtonRefused), which says why. A press held can be called off before its release
// (the other mouse button, Escape through CancelActiveDrags, or the system taking the finger
// away): the delegate hears
// ButtonCancelled and the release is not reported. Tower buttons report to the interface,
// ability buttons to the abilities controller.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/ui/EventHandlers.h"
#include "ui/IDragButtonsDelegate.h"

namespace pellora {

class GameButton;
class Scene;

class DragButton : public Component,
                   public IPointerDownHandler,
                   public IDragHandler,
                   public IPointerUpHandler {
public:
    static constexpr float SOUND_VOLUME = 0.6f;
    static constexpr float PRESSED_SCALE = 0.8f;
    // The button's own picture under a resting mouse, as the game's other buttons have it.
    static constexpr Color HOVER_TINT{0.74f, 0.86f, 1.0f, 1.0f};

    // --- values the template sets --------------------------------------------------------------
    // Number reported to the delegate: the tower kind value, or the ability number.
    void SetType(int32_t type) { _type = type; }
    void SetSuccessSound(std::string clip) { _successSound = std::move(clip); }
    void SetFailSound(std::string clip) { _failSound = std::move(clip); }

    // The receiver, set by the owner of the button row. A receiver that is a scene component is
    // dropped when it is destroyed.
    InterfaceRef<IDragButtonsDelegate> Delegate;
    void SetDelegate(IDragButtonsDelegate* newDelegate) { Delegate = newDelegate; }

    // --- pointer events, from the UI event system ------------------------------------------------
    void OnPointerDown(PointerEventData& data) override;
    // Only after the event system's drag threshold has been passed.
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    // Calls off the accepted press in progress; false when there is none.
    bool Cancel();
    // Calls off every drag in progress in the scene; whether there was one (Escape takes no
    // other meaning then).
    static bool CancelActiveDrags(Scene& scene);

    // --- state ----------------------------------------------------------------------------------
    int32_t GetType() const { return _type; }
    bool IsDragActive() const { return _dragActive; }
    bool IsHovered() const { return _hovered; }
    const std::string& GetSuccessSound() const { return _successSound; }
    const std::string& GetFailSound() const { return _failSound; }

protected:
    void Start() override;
    // A press of the secondary mouse button calls a drag off; a mouse resting on the button
    // tints it.
    void Update() override;
    void OnDisable() override;

private:
    void SetHovered(bool hovered);
    // The accepted press becomes the drag: the delegate hears ButtonSelected.
    void BeginDrag();

    int32_t _type = 0;
    std::string _successSound;
    std::string _failSound;
    bool _dragActive = false;
    bool _touchPending = false;  // a finger's accepted press, not yet moved past the threshold
    bool _hovered = false;
    Ref<GameButton> _gameButton;
};

}  // namespace pellora
