#pragma once

// The prompt that invites the player to the game's community page: "go" opens it, "later" only
// closes the prompt. Either way the prompt leaves the scene and the answer goes to analytics.

#include "platform/core/Component.h"

namespace pellora {

class JoinCommunityScreenController : public Component {
public:
    void LazyClicked();
    void GoClicked();
};

}  // namespace pellora
