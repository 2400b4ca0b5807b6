#pragma once

// A short word in the world (the "+N" a kill pays) that rises and fades, then removes its own
// object. It runs on real time, so it reads the same at fast speed and stays put while paused
// only because the game behind it stops too.

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class Scene;
class TextMesh;

class FloatingText : public Component {
public:
    static constexpr float LIFETIME = 0.9f;
    static constexpr float RISE = 0.8f;  // world units over the lifetime
    static constexpr float CHARACTER_SIZE = 0.8f;
    static constexpr int SORTING_ORDER = 40;

    // A new object named name at position showing text in color.
    static FloatingText* Spawn(Scene& scene, std::string name, Vec3 position, std::string text, Color color);

    float GetAge() const { return _age; }

protected:
    void Update() override;

private:
    Vec3 _origin{};
    Color _color = Color::White();
    float _age = 0.0f;
};

}  // namespace pellora
