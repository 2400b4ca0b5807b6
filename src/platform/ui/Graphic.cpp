/*
 * Looks up an element's rectangle and canvas afresh on each call and works out its final colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace pellora {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

// Alpha 0.8 with tint alpha 0.5 and group alpha 0.5 gives 0.2.
Color Graphic::drawColor() const {
    return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b,
            color.a * _tint.a * CanvasGroup::AlphaAt(gameObject())};
}

}  // namespace pellora
