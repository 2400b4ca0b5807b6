#pragma once

// Who hears that the player tapped a drop item: the abilities controller, which counts crystals.

namespace pellora {

class IDropItemDelegate {
public:
    virtual ~IDropItemDelegate() = default;
    virtual void ItemCollected() = 0;
};

}  // namespace pellora
