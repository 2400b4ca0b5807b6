#pragma once

// On the end object of the routes, with a trigger area: an enemy that touches it starts leaving.

#include "platform/core/Component.h"

namespace pellora {

class EndPoint : public Component {
public:
    EndPoint() = default;

    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace pellora
