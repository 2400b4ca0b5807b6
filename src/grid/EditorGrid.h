#pragma once

// The level grid: turns presses and releases of the pointer on the field into cells and reports
// them to its delegate, holds the cell codes of the level, decides whether a tower may stand on a
// group of cells, draws the build cursor while a tower is dragged (green where it may stand, red
// where not) and flashes the level outline when a tap misses. The game, the editor and the demo
// behind the menu each make one; the level builder writes the cells into it.
//
// Coordinates: cells are one unit, centred on whole world units; the centre cell
// (width div 2, height div 2) lies at the origin. Grid positions are (row, column), sizes
// (columns, rows).
//
// The grid's object carries a collider, its input area: the engine reports presses that begin on
// it (not those the interface takes) and the releases that end them, wherever the pointer is by
// then. A tower dragged out of a button is dropped through the same release: showing the cursor
// while the button is held hands that press to the grid.
//
// Aiming: with a finger, a dragged tower lands the finger offset above the finger, so the finger
// does not hide where it goes; with a mouse it lands under the pointer. The cursor shows where.
// A drop counts as over the interface (a cancel) only when that aimed point is.

#include <cstdint>
#include <string>
#include <vector>

#include "grid/ILevelGridDelegate.h"
#include "level/ILevelGridGeneratable.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/input/IWorldPointerHandler.h"
#include "platform/math/Vec.h"
#include "vocabulary/Constants.h"

namespace pellora {

class GameObject;
class LineRenderer;
class SpriteRenderer;

class EditorGrid : public Component, public ILevelGridGeneratable, public IWorldPointerHandler {
public:
    // How long a missed tap shows the outline, in seconds of game time.
    static constexpr float LINE_RENDERER_SHOW_TIME = 0.5f;

    EditorGrid() = default;

    // A delegate that is a scene component is dropped when it is destroyed.
    void SetDelegate(ILevelGridDelegate* newDelegate) { _delegate = newDelegate; }

    // --- ILevelGridGeneratable ------------------------------------------------------------------
    void GenerateGrid(Vec2Int size) override;
    // Cells outside the grid are ignored (with an error line).
    void ClearCell(Vec2Int position) override;
    void FillCell(Vec2Int position, int32_t type) override;

    // Builds the outline for size and shows it for good (the editor).
    void AddLineRendererPermanent(Vec2Int size);

    // --- the cursor ------------------------------------------------------------------------------
    // The cell cursor: a square sprite scaled to the footprint, snapped to cells, tinted by availability.
    void SetCursorTransform(GameObject* tr);
    // The tower picture that follows the finger; its current sprite is the one restored on hiding.
    void SetTowerCursorTransform(GameObject* tr);
    // The range marker, laid out under the cell cursor with a sprite one unit across.
    void SetCursorRangeTransform(GameObject* tr);
    // Shows or hides the cell cursor and the tower picture together; hiding restores the picture.
    void SetCursorActive(bool isActive);
    // A tower picked by a key rather than held on its button: the cursor follows the pointer
    // with no button held, until the cursor is hidden.
    void SetCursorFollowsPointer(bool follows) { _cursorFollowsPointer = follows; }
    void SetCursorSprite(const std::string& sprite);
    // Footprint (columns, rows) and range of the tower being dragged. The range marker, a sprite one
    // unit across, becomes 2 × range units across: the square a tower's range covers.
    void SetCursorSizeAndRange(Vec2Int size, float range);

    // Added to a finger's world point when aiming a dragged tower; the editor has none.
    void SetFingerOffset(Vec3 offset) { _fingerOffset = offset; }
    Vec3 GetFingerOffset() const { return _fingerOffset; }
    // The offset that applies to the pointer now: the finger offset under a finger, none under a mouse.
    Vec3 CurrentAimOffset() const;

    // (gridCenter.y - rounding of y, gridCenter.x + rounding of x).
    Vec2Int ConvertWorldPositionToGridPositionInCells(Vec3 worldPoint) const;

    // Where a dragged tower would land this frame: set while the cursor shows over the field.
    struct CursorAim {
        bool onField = false;
        Vec2Int cell{};          // (row, column), the footprint's bottom-right cell
        bool available = false;  // a tower may stand there
        Vec3 centre{};           // world centre of the footprint
    };
    const CursorAim& GetCursorAim() const { return _cursorAim; }

    // --- the engine's pointer events on the input area ------------------------------------------
    void OnWorldPointerDown() override;
    void OnWorldPointerUp() override;

    // --- state, for the owner and tests -------------------------------------------------------------
    // Code of the cell (row, column); -1 outside the grid.
    int32_t GetCell(Vec2Int position) const;
    // (columns, rows).
    Vec2Int GetGridSize() const { return {_columns, _rows}; }
    Vec2Int GetGridCenter() const { return _gridCenter; }
    Vec2Int GetCellSize() const { return _cellSize; }
    bool IsCursorSet() const { return static_cast<bool>(_cursorTransform); }
    bool IsCursorActive() const;
    float GetTimeToHideLineRenderer() const { return _timeToHideLineRenderer; }
    LineRenderer* GetLineRenderer() const { return _lineRenderer.Get(); }
    ILevelGridDelegate* GetDelegate() const { return _delegate.Get(); }

    // Cell rounding: v + 0.5 truncated toward zero for v > 0, v - 0.5 truncated otherwise, so
    // halves round away from zero.
    static int32_t RoundToCell(float v);

protected:
    void Awake() override;
    void Update() override;

private:
    Vec2 ConvertWorldPositionToCenterCellPosition(Vec3 worldPoint) const;
    // position is the bottom-right cell of a footprint of size (columns, rows).
    bool IsCellsAvaliableForBuild(Vec2Int position, Vec2Int size);
    bool IsPointerOverUIObject() const;
    bool IsInside(Vec2Int position) const;
    void AddLineRenderer(Vec2Int size);
    void ShowLineRenderer();
    void UpdateCursor();
    void GridClicked();
    // The pointer as a world point (w), with the finger offset (w1) and with the footprint
    // offset too (w2). False when there is no camera to convert through.
    struct PointerPoints {
        Vec3 w, w1, w2, offset;
    };
    bool ResolvePointer(PointerPoints& points) const;
    // Whether the interface lies under the point a drop aims at (w1 on the screen).
    bool IsAimOverUIObject(const PointerPoints& points) const;
    void TintCursor(Color cursor, Color tower);

    Ref<GameObject> _cursorTransform;
    Ref<GameObject> _cursorTowerTransform;
    Ref<GameObject> _cursorTowerRangeCircleTransform;
    Ref<SpriteRenderer> _cursorSpriteRenderer;
    Ref<SpriteRenderer> _cursorTowerSpriteRenderer;
    std::string _defaultTowerCursorSprite;
    Vec3 _fingerOffset = Constants::FINGER_OFFSET;
    Vec2Int _cellSize{1, 1};     // from construction, so a size handed over before the first frame holds
    std::vector<int32_t> _grid;  // row by row
    int32_t _rows = 0;
    int32_t _columns = 0;
    Vec2Int _gridCenter{};
    InterfaceRef<ILevelGridDelegate> _delegate;
    Ref<LineRenderer> _lineRenderer;
    float _timeToHideLineRenderer = 0.0f;
    CursorAim _cursorAim;
    bool _cursorFollowsPointer = false;
};

}  // namespace pellora
