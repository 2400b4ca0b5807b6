/*
 * Starts each call where the last one stopped, so no element's animation is played twice.
 */
#include "ui/ScaleInElementsAnimator.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"

namespace pellora {

void ScaleInElementsAnimator::Show(int32_t number) {
    const int32_t count = static_cast<int32_t>(_elements.size());
    for (int32_t i = _elementsAnimated; i < number && i < count; ++i) {
        GameObject* element = _elements[static_cast<size_t>(i)].Get();
        if (!element) continue;
        if (auto* animator = element->GetComponent<Animator>()) animator->Play("ScaleIn");
    }
    // Missing elements are counted too, and the count never falls: after Show(3), Show(2) plays
    // nothing.
    if (number > _elementsAnimated) _elementsAnimated = number;
}

}  // namespace pellora
