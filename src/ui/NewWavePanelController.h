#pragma once

// Pops up for three real seconds when a wave starts (also while the game is paused) with the wave
// number and, for each of up to two enemy groups, the kind's icon with the number of enemies and a
// heart with the health of each.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vocabulary/Enums.h"

namespace pellora {

class GameObject;
class Image;
class Text;

// A wave as the interface announces it: its number of how many, and the enemies of its one or two
// groups with the health each enemy has (type EnemyType{} for a group that is not there).
struct WaveAnnouncement {
    int32_t waveNumber = 0;
    int32_t maxWaveNumber = 0;
    EnemyType type1{};
    int32_t health1 = 0;
    EnemyType type2{};
    int32_t health2 = 0;
    bool isEndlessMode = false;
};

class NewWavePanelController : public Component {
public:
    static constexpr float SHOW_TIME = 3.0f;

    struct Layout {
        Ref<Text> waveText;
        Ref<Text> health1Text, health2Text;
        Ref<Image> image1, image2;
        std::vector<std::string> enemySprites;  // entry k - 1: icon of EnemyType k
        Ref<GameObject> block1, block2;
        Ref<Text> count1Text;  // optional: "x N" beside the first group's icon
        // Optional: the panel's width with one kind and with two, so it ends where its content
        // does (0 leaves the width alone).
        float widthOneKind = 0.0f, widthTwoKinds = 0.0f;
        // Optional: a line under the banner for the waves the rules make strong.
        Ref<Text> warningText;
        Ref<GameObject> warningLine;  // optional: the band the text stands on, shown with it
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }

    // type1 EnemyType{} (0): nothing is shown (the set-up call for wave 0). maxWaveNumber and
    // isEndlessMode do not change what is shown.
    void SetEnemies(const WaveAnnouncement& wave);
    // The number of enemies the first group sends; the session tells it after SetEnemies.
    void SetEnemiesCount(int32_t count);
    // The warning line of the wave just announced; empty hides it.
    void SetWarning(const std::string& text);
    void Deactivate();

    // How a count of enemies reads on the panel and the next-wave preview ("x12").
    static std::string CountText(int32_t count);

    float GetTimer() const { return _timer; }
    const Layout& GetLayout() const { return _layout; }

protected:
    void Update() override;

private:
    std::string SpriteOf(EnemyType type) const;

    Layout _layout;
    float _timer = 0.0f;
};

}  // namespace pellora
