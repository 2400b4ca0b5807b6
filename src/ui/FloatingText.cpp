/*
 * Builds a world label as its own object and drives it from its age, recomputing place, turn and
 * opacity from the spawn values each frame until it removes the object.
 */
#include "ui/FloatingText.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

namespace pellora {

FloatingText* FloatingText::Spawn(Scene& scene, std::string name, Vec3 position, std::string text,
                                  Color color) {
    GameObject* object = scene.CreateGameObject(std::move(name));
    object->transform().SetPosition(position);
    auto* mesh = object->AddComponent<TextMesh>();
    mesh->text = std::move(text);
    mesh->color = color;
    mesh->characterSize = CHARACTER_SIZE;
    mesh->bold = true;
    mesh->sortingOrder = SORTING_ORDER;
    auto* floating = object->AddComponent<FloatingText>();
    // Update works from these copies and overwrites the transform, so moving the object from
    // outside does not last.
    floating->_origin = position;
    floating->_color = color;
    return floating;
}

void FloatingText::Update() {
    _age += time().unscaledDeltaTime();
    if (_age >= LIFETIME) {
        scene().Destroy(&gameObject());
        return;
    }
    const float t = _age / LIFETIME;
    // It rises up the screen and reads upright, however the view is turned.
    const float view = Camera::ViewRotation(scene());
    const Vec2 rise = Vec2{0.0f, RISE * t}.Rotated(view);
    transform().SetPosition({_origin.x + rise.x, _origin.y + rise.y, _origin.z});
    transform().SetRotation(view);
    if (auto* mesh = GetComponent<TextMesh>()) {
        // Fully there for the first half, then gone by the end.
        mesh->color = _color;
        // Scaling the stored alpha, not the mesh's current one, keeps the fade from compounding:
        // the factor is 1 up to t = 0.5, and 0.5 at t = 0.75.
        mesh->color.a = _color.a * std::clamp(2.0f * (1.0f - t), 0.0f, 1.0f);
    }
}

}  // namespace pellora
