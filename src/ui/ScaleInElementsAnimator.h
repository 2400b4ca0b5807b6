#pragma once

// Pops elements in one by one (the win screen's stars): Show(n) plays the "ScaleIn" state of the
// elements not yet shown up to the n-th. Each element pops in once.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class GameObject;

class ScaleInElementsAnimator : public Component {
public:
    void SetElements(std::vector<Ref<GameObject>> elements) { _elements = std::move(elements); }

    void Show(int32_t number);
    int32_t GetElementsAnimated() const { return _elementsAnimated; }
    const std::vector<Ref<GameObject>>& GetElements() const { return _elements; }

private:
    std::vector<Ref<GameObject>> _elements;
    int32_t _elementsAnimated = 0;
};

}  // namespace pellora
