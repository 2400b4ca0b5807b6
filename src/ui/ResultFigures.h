#pragma once

// What a finished level comes to, as the result screens show it: the lives kept, the gold in hand,
// the enemies killed and the time played (game seconds from the start of the level), and the
// labels a result screen writes them into.

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"

namespace pellora {

class Text;

struct ResultFigures {
    int32_t lives = 0;
    int32_t gold = 0;
    int32_t enemiesKilled = 0;
    float secondsPlayed = 0.0f;

    bool operator==(const ResultFigures&) const = default;
};

// "m:ss", or "h:mm:ss" from an hour on; whole seconds, rounded down.
std::string PlayTimeText(float seconds);

// The four figure labels of a result screen; each may be absent.
struct ResultFiguresLabels {
    Ref<Text> livesText, goldText, killedText, timeText;

    void Show(const ResultFigures& figures) const;
};

}  // namespace pellora
