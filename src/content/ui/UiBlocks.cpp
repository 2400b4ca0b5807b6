/*
 * Wraps the platform's object creation in helpers that also set the game's usual look and
 * placement. The creating helpers take a scene and a parent and return the new component, so a
 * caller can adjust it afterwards. Label stretches its text through Fill, PressButton builds its
 * caption with Label, and both Place and Fill reach the rectangle through Rect.
 */
#include "content/ui/UiBlocks.h"

#include "content/audio/AudioContent.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShortSideCanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace pellora::UiBlocks {

Canvas* ScreenCanvas(Scene& scene, std::string_view name, int sortingOrder) {
    Canvas* canvas = CreateCanvas(scene, std::string(name));
    canvas->sortingOrder = sortingOrder;
    canvas->gameObject().AddComponent<ShortSideCanvasScaler>();
    return canvas;
}

// The object must carry a RectTransform: Place and Fill use the result at once.
RectTransform* Rect(GameObject* o) { return o->GetComponent<RectTransform>(); }

// Overwrites anchors, pivot, position and size together, so it can follow Fill on the same object,
// as it does for a label that should not cover its parent.
RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivot) {
    RectTransform* r = Rect(o);
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = pivot;
    r->anchoredPosition = offset;
    r->sizeDelta = size;
    return r;
}

RectTransform* Fill(GameObject* o) {
    RectTransform* r = Rect(o);
    r->Stretch();
    return r;
}

Text* Label(Scene& scene, std::string name, Transform* parent, std::string text, float fontSize,
            TextAnchor alignment) {
    Text* t = CreateText(scene, std::move(name), parent, std::move(text));
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = TEXT_COLOR;
    Fill(&t->gameObject());
    return t;
}

Image* Picture(Scene& scene, std::string name, Transform* parent, std::string sprite) {
    Image* i = CreateImage(scene, std::move(name), parent, std::move(sprite));
    i->raycastTarget = false;
    i->preserveAspect = true;
    return i;
}

Button* PressButton(Scene& scene, std::string_view name, Transform* parent, std::string sprite,
                    std::string caption, float fontSize, const Object* owner, std::function<void()> onClick) {
    Button* b = CreateButton(scene, std::string(name), parent, std::move(sprite));
    // The caption becomes a child of the button, so stretching it over its parent covers just the
    // button.
    if (!caption.empty()) Label(scene, "Caption", &b->transform(), std::move(caption), fontSize);
    b->onClick.AddListener(owner, std::move(onClick));
    AttachClickSound(b->gameObject());
    return b;
}

}  // namespace pellora::UiBlocks
