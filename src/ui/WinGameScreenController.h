#pragma once

// The win screen (one for campaign levels, one for survival levels): the level number, in
// survival the waves reached, and the earned stars popping in one by one with a sound, on real
// time while the game itself is stopped.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/ResultFigures.h"

namespace pellora {

class GameObject;
class ScaleInElementsAnimator;
class SoundController;
class Text;

class WinGameScreenController : public Component {
public:
    static constexpr float FIRST_STAR_DELAY = 1.0f;
    static constexpr float NEXT_STAR_DELAY = 0.6f;

    struct Layout {
        Ref<ScaleInElementsAnimator> starsPanel;
        Ref<Text> levelText, waveText;
        Ref<GameObject> victoryText;  // not driven
        // Written before the number on the level label ("Level 12"), so the line centres as one.
        std::string levelCaption;
        ResultFiguresLabels figures;
        // Survival: the best number of waves reached on the level, and whether this run set it.
        Ref<Text> recordText;
        Ref<Text> medalText;  // survival: the record's medal and the next one
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }

    // waveNumber 0: no wave label (campaign levels).
    void Setup(int32_t starsCount, int32_t levelNumber, int32_t waveNumber);

    int32_t GetStarsCount() const { return _starsCount; }
    int32_t GetStarsAnimated() const { return _starsAnimated; }
    void SetFigures(const ResultFigures& figures) const { _layout.figures.Show(figures); }
    // "Record: N waves", or "New record: N waves!" when this run set it.
    void SetRecord(int32_t waves, bool isNew) const;

    const Layout& GetLayout() const { return _layout; }

protected:
    void Update() override;

private:
    Layout _layout;
    int32_t _starsCount = 0;
    int32_t _starsAnimated = 0;
    float _timeToNextStar = 0.0f;
    Ref<SoundController> _soundController;
};

// "N wave" for one, "N waves" otherwise, in the player's language; shared by both result screens.
std::string WavesReachedText(int32_t waveNumber);
// "Silver medal · Next medal at wave 30": what a survival record of that many waves has won.
std::string SurvivalMedalLine(int32_t waves);
// "caption N", or the number alone without a caption.
std::string LevelLine(const std::string& caption, int32_t levelNumber);

}  // namespace pellora
