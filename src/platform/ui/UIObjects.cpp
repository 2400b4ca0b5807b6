/*
 * Builds interface objects in layers: the canvas, image, text and button helpers all start from
 * CreateUIObject, which adds the RectTransform before any other part. Where a part has to find
 * something already in place when it wakes, the steps are wrapped in scene.Build.
 */
#include "platform/ui/UIObjects.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pellora {

GameObject* CreateUIObject(Scene& scene, std::string name, Transform* parent) {
    GameObject* o = scene.CreateGameObject(std::move(name), parent);
    o->AddComponent<RectTransform>();
    return o;
}

Canvas* CreateCanvas(Scene& scene, std::string name, RenderMode mode) {
    // Built as one unit so the canvas wakes with its mode already set.
    return scene.Build([&] {
        Canvas* c = CreateUIObject(scene, std::move(name))->AddComponent<Canvas>();
        c->renderMode = mode;
        return c;
    });
}

Image* CreateImage(Scene& scene, std::string name, Transform* parent, std::string sprite) {
    return CreateUIObject(scene, std::move(name), parent)->AddComponent<Image>(std::move(sprite));
}

Text* CreateText(Scene& scene, std::string name, Transform* parent, std::string text) {
    return CreateUIObject(scene, std::move(name), parent)->AddComponent<Text>(std::move(text));
}

Button* CreateButton(Scene& scene, std::string name, Transform* parent, std::string sprite) {
    // The Image goes on first and the Button joins it inside the same Build, so the button wakes
    // with its image already beside it.
    return scene.Build([&] {
        Image* image = CreateImage(scene, std::move(name), parent, std::move(sprite));
        return image->gameObject().AddComponent<Button>();
    });
}

}  // namespace pellora
