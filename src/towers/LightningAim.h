#pragma once

// On the lightning's aiming cursor: a ring as wide as the strike's reach around it, and a mark on
// every enemy the strike would hit from where the cursor is, the first one larger. Where the
// strike would hurt no enemy the ring turns red and no mark shows: the release there is refused.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "towers/LightningReach.h"

namespace pellora {

class GameObject;
class SpriteRenderer;

class LightningAim : public Component {
public:
    static constexpr Color RING_COLOR = Color::Hex(0xfff27a, 0.8f);
    static constexpr Color RING_REFUSED_COLOR = Color::Hex(0xff4a4a, 0.8f);
    static constexpr Color MARK_COLOR = Color::Hex(0xfff27a);
    static constexpr float FIRST_MARK_SIZE = 1.2f;
    static constexpr float MARK_SIZE = 0.85f;
    static constexpr int SORTING_ORDER = 61;  // over the enemies and the cursor's bolt

    LightningReach reach;

    // The enemies marked now, first hit first.
    const std::vector<GameObject*>& GetMarked() const { return _marked; }
    bool WouldHurt() const { return _wouldHurt; }
    SpriteRenderer* GetRing() const { return _ring.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Refresh();
    SpriteRenderer* Mark(size_t index);

    Ref<SpriteRenderer> _ring;
    std::vector<Ref<SpriteRenderer>> _marks;
    std::vector<GameObject*> _marked;
    bool _wouldHurt = false;
};

}  // namespace pellora
