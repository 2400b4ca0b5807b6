#pragma once

// Settings for a whole subtree of the interface: its alpha (multiplied into every graphic below),
// whether its buttons can be used, and whether its elements take presses at all (a panel fading
// out should not catch the finger). Groups nest: the settings combine down the hierarchy, up to
// and including a group with ignoreParentGroups set.

#include "platform/core/Component.h"

namespace pellora {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined settings of the enabled groups at and above an object.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace pellora
