/*
 * Turns a finished level's figures into label text, skipping labels that are absent and writing
 * the play time as a clock.
 */
#include "ui/ResultFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/Text.h"

namespace pellora {

std::string PlayTimeText(float seconds) {
    // Negative time counts as zero. 3725.9 seconds is floored to 3725, so h is 1, m is 62 % 60 = 2
    // and s is 5, giving "1:02:05"; 59.9 gives "0:59".
    const auto total = static_cast<int64_t>(std::floor(std::max(seconds, 0.0f)));
    const auto h = total / 3600, m = (total / 60) % 60, s = total % 60;
    char buffer[32];
    if (h > 0)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(s));
    else
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(m),
                      static_cast<long long>(s));
    return buffer;
}

void ResultFiguresLabels::Show(const ResultFigures& figures) const {
    if (Text* t = livesText.Get()) t->text = std::to_string(figures.lives);
    if (Text* t = goldText.Get()) t->text = std::to_string(figures.gold);
    if (Text* t = killedText.Get()) t->text = std::to_string(figures.enemiesKilled);
    if (Text* t = timeText.Get()) t->text = PlayTimeText(figures.secondsPlayed);
}

}  // namespace pellora
