/*
 * Draws the upgrade rule afresh each frame from where the build cursor aims and which towers stand
 * in the registry. LateUpdate reads the aim that the grid works out in its Update, asks the two
 * static rule functions for the levels, and passes the results to the helpers that place marks and
 * lines. The scene objects are made on demand and kept: marks are reused by index, and those not
 * needed this frame are switched off. The rule functions use only a registry and a cell, so they
 * can be called without this component.
 */
#include "game/UpgradePreview.h"

#include <algorithm>
#include <string>

#include "game/TowerPlacement.h"
#include "grid/EditorGrid.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "scenery/KeepLegible.h"
#include "towers/TowerController.h"
#include "towers/TowersHelper.h"
#include "towers/TowersKeeper.h"
#include "ui/UiText.h"

namespace pellora {

namespace {

// Where a tower's own level badge sits, and its caption above it, from the cell's centre.
constexpr Vec3 BADGE_OFFSET{0.3f, -0.3f, 0.0f};
constexpr Vec3 CAPTION_OFFSET{0.0f, 0.52f, 0.0f};
constexpr float LINK_WIDTH = 0.08f;
constexpr int LINK_SORTING_ORDER = 56;  // over the range square, under the dragged tower's picture
// The caption's dark band: about a bold digit's width per character, and a little room around.
constexpr float CHARACTER_WIDTH = 0.62f;
// For "+1" at the caption size of 0.32 the band is 0.62 * 0.32 * 2 + 0.14, about 0.54 wide.
constexpr float CAPTION_PADDING = 0.14f;

// In a cell x is the row and y the column, so x is held against Rows(). The bounds are tested
// before the lookup because the neighbours of an edge cell lie off the field, such as row -1
// beside row 0.
const TowerController* StandingTower(const TowersKeeper& keeper, Vec2Int cell) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= keeper.Rows() || cell.y >= keeper.Columns()) return nullptr;
    const TowerController* tower = keeper.GetTower(cell);
    return tower && tower->IsObjectPresent() ? tower : nullptr;
}

// Visits the eight cells around the given one, diagonals included, and skips the cell itself.
// Cells off the field are visited too, so the visitor has to check them.
template <typename Visit>
void ForEachNeighbour(Vec2Int cell, Visit visit) {
    for (int32_t dr = -1; dr <= 1; ++dr)
        for (int32_t dc = -1; dc <= 1; ++dc)
            if (dr != 0 || dc != 0) visit(Vec2Int{cell.x + dr, cell.y + dc});
}

}  // namespace

void UpgradePreview::SetTowerPlacement(TowerPlacement* towers) { _towers = towers; }

std::vector<UpgradePreview::Raised> UpgradePreview::RaisedBy(const TowersKeeper& keeper, Vec2Int cell) {
    std::vector<Raised> raised;
    ForEachNeighbour(cell, [&](Vec2Int n) {
        const TowerController* tower = StandingTower(keeper, n);
        // Upgrade towers do not raise each other.
        if (!tower || tower->GetTowerType() == TowerTypes::Upgrade) return;
        // The cap keeps the shown level from passing the highest one there is.
        raised.push_back({n, std::min(tower->GetLevel() + 1, TowersHelper::MaxLevel())});
    });
    return raised;
}

int32_t UpgradePreview::LevelAt(const TowersKeeper& keeper, Vec2Int cell) {
    // With no Upgrade tower around, a tower starts at level 1; two of them make it 3, unless the
    // maximum is lower.
    int32_t level = 1;
    ForEachNeighbour(cell, [&](Vec2Int n) {
        const TowerController* tower = StandingTower(keeper, n);
        if (tower && tower->GetTowerType() == TowerTypes::Upgrade) ++level;
    });
    return std::min(level, TowersHelper::MaxLevel());
}

void UpgradePreview::LateUpdate() {
    // Cleared before the early return below, so the getters report nothing once the aim is lost.
    _raised.clear();
    _cursorLevel = 0;
    TowerPlacement* towers = _towers.Get();
    const EditorGrid* grid = towers ? towers->GetGridController() : nullptr;
    const TowersKeeper* keeper = towers ? towers->GetTowersKeeper() : nullptr;
    // Both flags are needed: onField also holds for a point beyond the grid's edge, where only
    // available is false.
    const bool aiming = grid && keeper && grid->IsCursorActive() && grid->GetCursorAim().onField &&
                        grid->GetCursorAim().available;
    if (!aiming) {
        HideFrom(0);
        // An empty list switches the line off, so the starting point does not matter here.
        ShowLinks({}, {});
        return;
    }
    const EditorGrid::CursorAim& aim = grid->GetCursorAim();
    const TowerTypes kind = towers->GetTowerTypeToBuild();
    size_t shown = 0;
    std::vector<Vec3> linked;
    if (kind == TowerTypes::Upgrade) {
        _raised = RaisedBy(*keeper, aim.cell);
        for (const Raised& r : _raised) {
            // Not null: RaisedBy has just listed this cell because a tower stands on it.
            const TowerController* tower = StandingTower(*keeper, r.cell);
            const Vec3 at = tower->transform().position();
            ShowMark(shown++, at, "+1", r.level);
            linked.push_back(at);
        }
    } else if (kind != TowerTypes::None) {
        const int32_t level = LevelAt(*keeper, aim.cell);
        // Level 1 is what a tower gets anywhere, so only a gain is worth a mark.
        if (level > 1) {
            _cursorLevel = level;
            ShowMark(shown++, aim.centre, UiText::Localised("level") + " " + std::to_string(level), level);
        }
    }
    // shown is now the number of marks in use. After five marks last frame and two now, marks 2 to
    // 4 go off.
    HideFrom(shown);
    ShowLinks(aim.centre, linked);
}

// Adds marks until the index exists. The reference holds only until the list next grows, as the
// vector may then move its elements.
UpgradePreview::Mark& UpgradePreview::MarkAt(size_t index) {
    while (_marks.size() <= index) {
        Mark mark;
        // Caption and badge both hang under one root, so moving or hiding the root takes the whole
        // mark along.
        GameObject* root = scene().CreateGameObject("UpgradePreviewMark", &transform());
        GameObject* caption = scene().CreateGameObject("Caption", &root->transform());
        caption->transform().SetLocalPosition(CAPTION_OFFSET);
        auto* captionBack = caption->AddComponent<SpriteRenderer>("range_square", Vec2(1, 1), SORTING_ORDER);
        captionBack->color = CAPTION_BACK_COLOR;
        auto* captionText = caption->AddComponent<TextMesh>();
        captionText->characterSize = CAPTION_SIZE;
        captionText->bold = true;
        captionText->color = GAIN_COLOR;
        captionText->sortingOrder = SORTING_ORDER + 1;
        caption->AddComponent<KeepLegible>(CAPTION_SIZE, MINIMUM_PIXELS);
        GameObject* badge = scene().CreateGameObject("Level", &root->transform());
        badge->transform().SetLocalPosition(BADGE_OFFSET);
        badge->AddComponent<SpriteRenderer>("level_badge", Vec2(BADGE_SIZE, BADGE_SIZE), SORTING_ORDER);
        badge->AddComponent<KeepLegible>(BADGE_TEXT_SIZE, MINIMUM_PIXELS);
        auto* levelText = badge->AddComponent<TextMesh>();
        levelText->characterSize = BADGE_TEXT_SIZE;
        levelText->bold = true;
        levelText->color = GAIN_COLOR;
        levelText->sortingOrder = SORTING_ORDER + 1;
        mark.root = root;
        mark.caption = captionText;
        mark.captionBack = captionBack;
        mark.level = levelText;
        _marks.push_back(mark);
    }
    return _marks[index];
}

void UpgradePreview::ShowMark(size_t index, Vec3 at, const std::string& caption, int32_t level) {
    Mark& mark = MarkAt(index);
    GameObject* root = mark.root.Get();
    // The reference is empty if the object has been destroyed; that mark is then left out.
    if (!root) return;
    root->SetActive(true);
    root->transform().SetPosition({at.x, at.y, 0.0f});
    if (TextMesh* text = mark.caption.Get()) text->text = caption;
    if (SpriteRenderer* back = mark.captionBack.Get())
        back->size = {CHARACTER_WIDTH * CAPTION_SIZE * static_cast<float>(caption.size()) + CAPTION_PADDING,
                      CAPTION_SIZE * 1.3f};
    if (TextMesh* text = mark.level.Get()) text->text = std::to_string(level);
}

void UpgradePreview::HideFrom(size_t index) {
    for (size_t i = index; i < _marks.size(); ++i)
        if (GameObject* root = _marks[i].root.Get(); root && root->activeSelf()) root->SetActive(false);
}

void UpgradePreview::ShowLinks(Vec3 from, const std::vector<Vec3>& to) {
    // The line object is made the first time there is a tower to join.
    if (!_links) {
        if (to.empty()) return;
        GameObject* object = scene().CreateGameObject("UpgradePreviewLinks", &transform());
        auto* line = object->AddComponent<LineRenderer>();
        line->useWorldSpace = true;
        line->SetWidth(LINK_WIDTH);
        line->SetColor(GAIN_COLOR);
        line->sortingOrder = LINK_SORTING_ORDER;
        _links = line;
    }
    LineRenderer* line = _links.Get();
    if (!line) return;
    // Out to each raised tower and back, as an Upgrade tower draws its own lines.
    line->points.clear();
    // One strip serves all links by returning to the start each time: towers A and B give start,
    // A, start, B, start, with no stroke between A and B.
    line->points.push_back({from.x, from.y, 0.0f});
    for (const Vec3& p : to) {
        line->points.push_back({p.x, p.y, 0.0f});
        line->points.push_back({from.x, from.y, 0.0f});
    }
    line->gameObject().SetActive(!to.empty());
}

}  // namespace pellora
