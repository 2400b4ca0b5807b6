#pragma once

// Gives a decoration one of several looks when it starts: a random sprite from the list, set so
// its bottom rests where a one-unit-high sprite's would (tall trees grow upwards from the cell),
// maybe mirrored, maybe a little smaller. Then it removes itself; the look stays.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class RandomSprite : public Component {
public:
    struct Choice {
        std::string sprite;
        Vec2 size{1, 1};      // world units
        float pivotY = 0.5f;  // fraction of the height from the bottom, as the atlas draws it
    };
    static constexpr float MIN_SIZE_FACTOR = 0.75f;

    void SetSprites(std::vector<Choice> sprites) { _sprites = std::move(sprites); }
    void SetDontUpdatePos(bool value) { _dontUpdatePos = value; }
    void SetCanFlipX(bool value) { _canFlipX = value; }
    void SetCanFlipY(bool value) { _canFlipY = value; }
    void SetRandomSize(bool value) { _randomSize = value; }

protected:
    void Start() override;

private:
    std::vector<Choice> _sprites;
    bool _dontUpdatePos = false;
    bool _canFlipX = false;
    bool _canFlipY = false;
    bool _randomSize = false;
};

}  // namespace pellora
