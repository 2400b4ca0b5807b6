#pragma once

// The prompt that asks the player to rate the game: "rate" opens the game's store page, "later"
// only closes it. Either way the prompt leaves the scene and the answer goes to analytics.

#include "platform/core/Component.h"

namespace pellora {

class RateUsScreenController : public Component {
public:
    void LazyClicked();
    void RateUsClicked();
};

}  // namespace pellora
