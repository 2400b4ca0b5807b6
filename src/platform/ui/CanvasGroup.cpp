/*
 * Combines group settings by walking from an object up through its parents: alphas multiply, while
 * the two flags hold only if each group visited allows them. With no group on the way the results
 * are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace pellora {

namespace {

// Calls fn for every enabled group from the object upward, stopping after one that ignores its parents.
template <typename F>
void ForEachGroup(const GameObject& object, F fn) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group neither contributes nor ends the walk.
            if (!g->enabled()) continue;
            fn(*g);
            // Stopping waits until all groups on this object have been applied, so their order
            // does not matter.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace pellora
