/*
 * Fills the win screen's labels and paces its stars. Setup supplies the star count and starts the
 * timer; until then the count is zero and Update returns at once. After that each Update either
 * runs the timer down or shows one more star with its sound. The survival record is filled in
 * separately by SetRecord, which shares the wave wording with Setup.
 */
#include "ui/WinGameScreenController.h"

#include "audio/SoundController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "ui/ScaleInElementsAnimator.h"
#include "ui/UiText.h"
#include "vocabulary/SurvivalMedals.h"

namespace pellora {

std::string WavesReachedText(int32_t waveNumber) {
    return std::to_string(waveNumber) + " " + UiText::Localised(waveNumber == 1 ? "wave" : "waves");
}

std::string LevelLine(const std::string& caption, int32_t levelNumber) {
    return caption.empty() ? std::to_string(levelNumber) : caption + " " + std::to_string(levelNumber);
}

void WinGameScreenController::Setup(int32_t starsCount, int32_t levelNumber, int32_t waveNumber) {
    _soundController = scene().FindObjectOfType<SoundController>();
    _starsCount = starsCount;
    if (Text* t = _layout.levelText.Get()) t->text = LevelLine(_layout.levelCaption, levelNumber);
    // With 0 the label is left untouched, neither written nor hidden, so its starting state
    // decides whether it shows.
    if (waveNumber > 0) {
        if (Text* t = _layout.waveText.Get()) {
            t->gameObject().SetActive(true);
            t->text = WavesReachedText(waveNumber);
        }
    }
    _timeToNextStar = FIRST_STAR_DELAY;
}

// The medal line depends on the record label: without that label neither is written.
void WinGameScreenController::SetRecord(int32_t waves, bool isNew) const {
    Text* t = _layout.recordText.Get();
    if (!t) return;
    t->text = UiText::Format(UiText::Localised(isNew ? "survival_new_record" : "survival_record"),
                             {WavesReachedText(waves)});
    t->gameObject().SetActive(true);
    if (Text* medal = _layout.medalText.Get()) {
        medal->text = SurvivalMedalLine(waves);
        medal->gameObject().SetActive(true);
    }
}

// Either half can be absent. Before the first medal only the next goal is given, with no next goal
// only the earned medal, and the separator appears only between two halves.
std::string SurvivalMedalLine(int32_t waves) {
    std::string line;
    if (const int32_t medal = SurvivalMedals::Earned(waves); medal > 0)
        line = UiText::Format(UiText::Localised("survival_medal"),
                              {UiText::Localised(SurvivalMedals::NameKey(medal))});
    if (const int32_t next = SurvivalMedals::NextAt(waves); next > 0) {
        if (!line.empty()) line += " · ";
        line += UiText::Format(UiText::Localised("survival_next_medal"), {std::to_string(next)});
    }
    return line;
}

void WinGameScreenController::Update() {
    if (_starsAnimated >= _starsCount) return;
    // The timer runs out in one Update and the star appears in the following one. Three stars come
    // at roughly 1.0, 1.6 and 2.2 seconds after Setup.
    if (_timeToNextStar <= 0.0f) {
        ++_starsAnimated;
        if (ScaleInElementsAnimator* stars = _layout.starsPanel.Get()) stars->Show(_starsAnimated);
        _timeToNextStar = NEXT_STAR_DELAY;
        if (SoundController* sound = _soundController.Get()) {
            // The closing sound belongs to the third star, not to the last one earned: a two-star
            // win plays the ordinary sound twice.
            if (_starsAnimated == 3)
                sound->PlayLastStar();
            else
                sound->PlayStar();
        }
    } else {
        // Real time: the game is stopped behind the screen.
        _timeToNextStar -= time().unscaledDeltaTime();
    }
}

}  // namespace pellora
