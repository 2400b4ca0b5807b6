#pragma once

// The upgrade rule shown on the field while a tower is dragged. Dragging an Upgrade tower over a
// plot where it may stand marks every tower it would raise with "+1" and the level it would reach,
// joined to the cursor by a line; dragging a shooter next to Upgrade towers shows at the cursor
// the level it would start at. Nothing changes in the game: the registry re-levels the towers only
// when the tower is bought.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class GameObject;
class LineRenderer;
class SpriteRenderer;
class TextMesh;
class TowerPlacement;
class TowersKeeper;

class UpgradePreview : public Component {
public:
    static constexpr Color GAIN_COLOR = Color::Hex(0x9CFF6A);
    static constexpr Color CAPTION_BACK_COLOR = Color::Hex(0x1b2433, 0.9f);
    static constexpr float CAPTION_SIZE = 0.32f;
    static constexpr float BADGE_TEXT_SIZE = 0.26f;
    static constexpr float BADGE_SIZE = 0.38f;
    static constexpr float MINIMUM_PIXELS = 14.0f;
    // Over the towers, their badges, the dragged tower's range and its picture.
    static constexpr int SORTING_ORDER = 62;

    struct Raised {
        Vec2Int cell{};
        int32_t level = 0;  // the level it would reach
    };

    void SetTowerPlacement(TowerPlacement* towers);

    // The towers an Upgrade tower on cell would raise, row by row, with their new levels.
    static std::vector<Raised> RaisedBy(const TowersKeeper& keeper, Vec2Int cell);
    // The level a shooter built on cell would start at: one more per Upgrade tower around it.
    static int32_t LevelAt(const TowersKeeper& keeper, Vec2Int cell);

    // --- what shows, for tests ----------------------------------------------------------------------
    const std::vector<Raised>& GetRaised() const { return _raised; }
    // The level shown at the cursor; 0 when none is.
    int32_t GetCursorLevel() const { return _cursorLevel; }

protected:
    void LateUpdate() override;

private:
    struct Mark {
        Ref<GameObject> root;
        Ref<TextMesh> caption;
        Ref<SpriteRenderer> captionBack;
        Ref<TextMesh> level;
    };
    Mark& MarkAt(size_t index);
    void ShowMark(size_t index, Vec3 at, const std::string& caption, int32_t level);
    void HideFrom(size_t index);
    void ShowLinks(Vec3 from, const std::vector<Vec3>& to);

    Ref<TowerPlacement> _towers;
    std::vector<Mark> _marks;
    Ref<LineRenderer> _links;
    std::vector<Raised> _raised;
    int32_t _cursorLevel = 0;
};

}  // namespace pellora
