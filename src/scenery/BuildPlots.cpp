/*
 * Puts one sprite object on each cell that counts as a place to build, as children of this
 * component's object. Start tries at once, and Update tries again each frame until the scene has a
 * grid. The _laid flag then ends the work, so the plots are laid only once.
 */
#include "scenery/BuildPlots.h"

#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "level/LevelRoutes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace pellora {

void BuildPlots::Start() { TryLay(); }

void BuildPlots::Update() {
    if (!_laid) TryLay();
}

bool BuildPlots::TryLay() {
    if (_laid) return true;
    // The game's level or the demo's behind the menu: whichever grid the scene has.
    const EditorGrid* grid = scene().FindObjectOfType<EditorGrid>();
    if (!grid) return false;
    const Vec2Int size = grid->GetGridSize();  // (columns, rows)
    // A grid without a size counts as not ready, so the next frame tries again.
    if (size.x <= 0 || size.y <= 0) return false;
    const Vec2 levelPosition = LevelPositionOf(size.x, size.y);
    for (int32_t row = 0; row < size.y; ++row) {
        for (int32_t column = 0; column < size.x; ++column) {
            // Cells are judged at this moment only; one that changes later neither gains nor loses
            // its plot.
            if (!LevelAutoComplete::IsPlaceToBuild(grid->GetCell({row, column}))) continue;
            GameObject* plot = scene().CreateGameObject(PLOT_OBJECT, &gameObject().transform());
            plot->transform().SetPosition(CellCentre(levelPosition, {row, column}));
            plot->AddComponent<SpriteRenderer>(_sprite, Vec2(1, 1), _sortingOrder)->isStatic = true;
            ++_plots;
        }
    }
    _laid = true;
    return true;
}

}  // namespace pellora
