/*
 * Holds the level's cells and turns the pointer into taps, drops and a build cursor that snaps to
 * them. Cells are (row, column), stored row after row, while sizes are (columns, rows); world
 * points are converted by rounding them around the grid's centre. While the cursor is shown,
 * Update moves and tints it and records its aim for others to read. Presses and releases pass
 * through the two pointer handlers to GridClicked, which reports to the delegate. Without a cursor
 * object a press is an editor click, with an active cursor the release is a drop, and otherwise
 * the press is a tap.
 */
#include "grid/EditorGrid.h"

#include <algorithm>
#include <string>

#include "grid/LevelAutoComplete.h"
#include "level/CellRounding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "vocabulary/Constants.h"
#include "vocabulary/CuePalette.h"

namespace pellora {

namespace {

// Update counts down only times above zero, so a negative one leaves the outline on.
constexpr float LINE_RENDERER_PERMANENT = -1.0f;

// Prints x before y: row then column for a cell, but columns then rows for a size.
std::string CellText(Vec2Int position) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")";
}

}  // namespace

// The leading :: is needed: without it the name would find this member again and the call would
// never end.
int32_t EditorGrid::RoundToCell(float v) { return ::pellora::RoundToCell(v); }

void EditorGrid::Awake() {
    // The pointer is read from the scene's input; make sure it latches from the first frame on.
    scene().Module<Input>();
}

// --- cells -------------------------------------------------------------------------------------------

void EditorGrid::GenerateGrid(Vec2Int size) {
    if (size.x < 0 || size.y < 0) {
        Log::Error("Level grid: size " + CellText(size) + " is negative, making an empty grid");
        size = {std::max(size.x, 0), std::max(size.y, 0)};
    }
    _columns = size.x;
    _rows = size.y;
    // Generating again discards the old cells; every cell starts as Road.
    _grid.assign(static_cast<size_t>(_rows) * static_cast<size_t>(_columns),
                 static_cast<int32_t>(BlockType::Road));
    // Whole-number halves, as (column, row), the other way round from a cell. A grid of 9 columns
    // and 7 rows gets (4, 3).
    _gridCenter = {size.x / 2, size.y / 2};
    AddLineRenderer(size);
}

// x runs over rows and y over columns; swapping them would go unnoticed on a square grid only.
bool EditorGrid::IsInside(Vec2Int position) const {
    return position.x >= 0 && position.x < _rows && position.y >= 0 && position.y < _columns;
}

void EditorGrid::ClearCell(Vec2Int position) { FillCell(position, static_cast<int32_t>(BlockType::None)); }

void EditorGrid::FillCell(Vec2Int position, int32_t type) {
    if (!IsInside(position)) {
        Log::Error("Level grid: cell " + CellText(position) + " lies outside the grid");
        return;
    }
    // With 9 columns, cell (2, 6) is entry 2 * 9 + 6 = 24.
    _grid[static_cast<size_t>(position.x) * static_cast<size_t>(_columns) + static_cast<size_t>(position.y)] =
        type;
}

int32_t EditorGrid::GetCell(Vec2Int position) const {
    // Outside the grid the answer is -1 without a log entry, unlike FillCell, so callers may probe
    // freely.
    if (!IsInside(position)) return -1;
    return _grid[static_cast<size_t>(position.x) * static_cast<size_t>(_columns) +
                 static_cast<size_t>(position.y)];
}

// World y grows upwards while rows grow downwards, hence the minus. With the centre (4, 3), the
// point (2.2, 1.1) gives row 3 - 1 = 2 and column 4 + 2 = 6. The grid object's own position plays
// no part.
Vec2Int EditorGrid::ConvertWorldPositionToGridPositionInCells(Vec3 worldPoint) const {
    return {_gridCenter.y - RoundToCell(worldPoint.y), _gridCenter.x + RoundToCell(worldPoint.x)};
}

// Cells are one unit wide with their centres on whole numbers, so rounding gives the centre
// itself.
Vec2 EditorGrid::ConvertWorldPositionToCenterCellPosition(Vec3 worldPoint) const {
    return {static_cast<float>(RoundToCell(worldPoint.x)), static_cast<float>(RoundToCell(worldPoint.y))};
}

// position is the footprint's last cell, with the greatest row and column; the rest extends up and
// to the left. Size (2, 1) at cell (4, 5) tests (4, 4) and (4, 5). The first blocked or outside
// cell ends the search.
bool EditorGrid::IsCellsAvaliableForBuild(Vec2Int position, Vec2Int size) {
    ILevelGridDelegate* owner = _delegate.Get();
    for (int32_t r = position.x - size.y + 1; r <= position.x; ++r) {
        for (int32_t c = position.y - size.x + 1; c <= position.y; ++c) {
            if (!IsInside({r, c})) return false;
            // Both are asked, as the owner may count the questions; nobody to ask means nothing stands there.
            const bool free = LevelAutoComplete::IsPlaceToBuild(GetCell({r, c}));
            const bool empty = owner ? owner->IsCellEmpty({r, c}) : true;
            if (!free || !empty) return false;
        }
    }
    return true;
}

// --- outline -----------------------------------------------------------------------------------------

void EditorGrid::AddLineRenderer(Vec2Int size) {
    // A line already on the object is reused with its own look; only its corners are set below.
    if (!_lineRenderer) _lineRenderer = gameObject().GetComponent<LineRenderer>();
    if (!_lineRenderer) {
        auto* line = gameObject().AddComponent<LineRenderer>();
        line->useWorldSpace = false;
        line->loop = true;
        line->SetEnabled(false);  // shown on a miss, as the game's grid template has it
        _lineRenderer = line;
    }
    // The corners lie around the object's origin: 9 by 7 cells give x from -4.5 to 4.5 and y from
    // -3.5 to 3.5.
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    LineRenderer* line = _lineRenderer.Get();
    line->SetPositionCount(4);
    line->SetPosition(0, {-w / 2, h / 2, 0});
    line->SetPosition(1, {w / 2, h / 2, 0});
    line->SetPosition(2, {w / 2, -h / 2, 0});
    line->SetPosition(3, {-w / 2, -h / 2, 0});
}

void EditorGrid::ShowLineRenderer() {
    if (!_lineRenderer) return;
    _lineRenderer->SetEnabled(true);
    _timeToHideLineRenderer = LINE_RENDERER_SHOW_TIME;
}

void EditorGrid::AddLineRendererPermanent(Vec2Int size) {
    AddLineRenderer(size);
    ShowLineRenderer();
    // Has to come after ShowLineRenderer, which sets the ordinary show time.
    _timeToHideLineRenderer = LINE_RENDERER_PERMANENT;
}

// --- cursor ------------------------------------------------------------------------------------------

void EditorGrid::SetCursorTransform(GameObject* tr) {
    _cursorTransform = tr;
    _cursorSpriteRenderer = tr ? tr->GetComponent<SpriteRenderer>() : nullptr;
}

void EditorGrid::SetTowerCursorTransform(GameObject* tr) {
    _cursorTowerTransform = tr;
    SpriteRenderer* sprite = tr ? tr->GetComponent<SpriteRenderer>() : nullptr;
    _cursorTowerSpriteRenderer = sprite;
    // Remembered so that SetCursorActive can put it back after a tower's own picture was shown.
    _defaultTowerCursorSprite = sprite ? sprite->sprite : std::string();
}

void EditorGrid::SetCursorRangeTransform(GameObject* tr) { _cursorTowerRangeCircleTransform = tr; }

bool EditorGrid::IsCursorActive() const {
    GameObject* cursor = _cursorTransform.Get();
    return cursor && cursor->activeSelf();
}

void EditorGrid::SetCursorActive(bool isActive) {
    // Shown while the pointer is held on a tower button: that press is the drag, and its release
    // is the drop, so the grid takes it over from the interface.
    if (isActive && _cursorTransform) scene().Module<Input>().CaptureWorldPress(&gameObject());
    // The active state of this object is what IsCursorActive reads, and so what decides between a
    // drop and a tap.
    if (GameObject* cursor = _cursorTransform.Get()) cursor->SetActive(isActive);
    if (GameObject* tower = _cursorTowerTransform.Get()) tower->SetActive(isActive);
    if (!isActive) _cursorFollowsPointer = false;
    if (!isActive)
        if (SpriteRenderer* sprite = _cursorTowerSpriteRenderer.Get())
            sprite->sprite = _defaultTowerCursorSprite;
}

void EditorGrid::SetCursorSprite(const std::string& sprite) {
    if (SpriteRenderer* renderer = _cursorTowerSpriteRenderer.Get()) renderer->sprite = sprite;
}

void EditorGrid::SetCursorSizeAndRange(Vec2Int size, float range) {
    if (size.x < 1 || size.y < 1) {
        Log::Error("Level grid: tower footprint " + CellText(size) + " is not a size, using one cell");
        size = {std::max(size.x, 1), std::max(size.y, 1)};
    }
    // Kept after the cursor is hidden; the footprint test and the pointer offset both use it.
    _cellSize = size;
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    if (GameObject* cursor = _cursorTransform.Get()) cursor->transform().SetLocalScale({w, h, 1});
    // Dividing by the footprint undoes a parent scaled by it. Range 3 on a 2 by 1 tower gives (3,
    // 6), which under a scale of (2, 1) is 6 both ways.
    if (GameObject* circle = _cursorTowerRangeCircleTransform.Get())
        circle->transform().SetLocalScale({2 * range / w, 2 * range / h, 0});
}

void EditorGrid::TintCursor(Color cursor, Color tower) {
    if (SpriteRenderer* sprite = _cursorSpriteRenderer.Get()) sprite->color = cursor;
    if (SpriteRenderer* sprite = _cursorTowerSpriteRenderer.Get()) sprite->color = tower;
}

// --- the pointer -------------------------------------------------------------------------------------

bool EditorGrid::ResolvePointer(PointerPoints& p) const {
    Camera* camera = Camera::main(scene());
    if (!camera) return false;  // no view of the level: the pointer points at nothing in it
    // Leads from the middle of the footprint to the centre of its last cell, right and down: (0.5,
    // 0) for 2 by 1, (0.5, -0.5) for 2 by 2.
    p.offset = {(static_cast<float>(_cellSize.x) - 1) * 0.5f, (1 - static_cast<float>(_cellSize.y)) * 0.5f,
                0};
    const Vec2 screen = scene().Module<Input>().mousePosition();
    // w is the pointer itself, w1 the point aimed at, and w2 the point whose cell anchors the
    // footprint.
    p.w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    p.w1 = p.w + CurrentAimOffset();
    p.w2 = p.w1 + p.offset;
    return true;
}

Vec3 EditorGrid::CurrentAimOffset() const {
    // A mouse pointer hides nothing, so only a finger's aim is shifted.
    if (!scene().Module<Input>().pointerIsTouch()) return Vec3{};
    // Above the finger on the screen, however the view is turned.
    const Vec2 offset = _fingerOffset.xy().Rotated(Camera::ViewRotation(scene()));
    return {offset.x, offset.y, _fingerOffset.z};
}

// Tests the aimed point, which for a finger lies away from the touch; IsPointerOverUIObject tests
// the touch itself.
bool EditorGrid::IsAimOverUIObject(const PointerPoints& p) const {
    EventSystem* events = scene().FindModule<EventSystem>();
    Camera* camera = Camera::main(scene());
    if (!events || !camera) return false;
    return !events->RaycastAll(camera->WorldToScreenPoint(p.w1).xy()).empty();
}

bool EditorGrid::IsPointerOverUIObject() const {
    // A scene without an event system has no interface to be over.
    EventSystem* events = scene().FindModule<EventSystem>();
    if (!events) return false;
    return !events->RaycastAll(scene().Module<Input>().mousePosition()).empty();
}

void EditorGrid::Update() {
    if (_lineRenderer && _timeToHideLineRenderer > 0) {
        _timeToHideLineRenderer -= time().deltaTime();
        if (_timeToHideLineRenderer <= 0) {
            _lineRenderer->SetEnabled(false);
            _timeToHideLineRenderer = 0;
        }
    }
    UpdateCursor();
}

void EditorGrid::UpdateCursor() {
    const Input& input = scene().Module<Input>();
    const bool released = input.GetMouseButtonUp(0);
    // Reset first, so that every early return below leaves no aim on the field.
    _cursorAim.onField = false;
    if (!_cursorTransform || !(input.GetMouseButton(0) || released || _cursorFollowsPointer) ||
        !IsCursorActive())
        return;

    PointerPoints p;
    if (!ResolvePointer(p)) return;
    const Vec2Int cell = ConvertWorldPositionToGridPositionInCells(p.w2);
    const Vec2 centre = ConvertWorldPositionToCenterCellPosition(p.w2);
    GameObject* circle = _cursorTowerRangeCircleTransform.Get();

    if (IsAimOverUIObject(p)) {
        // Made invisible but left active: switching the cursor off would make the release no
        // longer count as the end of a drag.
        TintCursor(Color::Clear(), Color::Clear());
        if (circle) circle->SetActive(false);
        return;
    }
    TintCursor(Color::White(), Color::White());
    if (circle) circle->SetActive(true);
    // Taking the offset off again centres the cursor on its footprint. A 2-wide tower aimed at x =
    // 1.2 anchors at 1.7, rounds to 2 and is drawn at 1.5, over cells 1 and 2.
    _cursorTransform->transform().SetPosition({centre.x - p.offset.x, centre.y - p.offset.y, 0});
    if (GameObject* tower = _cursorTowerTransform.Get()) tower->transform().SetPosition({p.w1.x, p.w1.y, 0});

    const bool available = IsCellsAvaliableForBuild(cell, _cellSize);
    // onField means only that the aim is clear of the interface; the cell may still lie outside
    // the grid, and available is then false.
    _cursorAim = {true, cell, available, {centre.x - p.offset.x, centre.y - p.offset.y, 0.0f}};
    // The aim is recorded on the release frame too, but the cursor stays white.
    if (released) return;
    if (SpriteRenderer* sprite = _cursorSpriteRenderer.Get())
        sprite->color = available ? CuePalette::Current().allowed : CuePalette::Current().refused;
}

void EditorGrid::OnWorldPointerDown() {
    if (IsPointerOverUIObject()) return;
    if (_cursorTransform && IsCursorActive()) return;  // a drop comes with the release
    GridClicked();
}

void EditorGrid::OnWorldPointerUp() {
    // Without an active cursor the press has already been handled in OnWorldPointerDown.
    if (!_cursorTransform || !IsCursorActive()) return;
    PointerPoints p;
    // A finger the system took away drops nothing: the drag is called off as over the bar.
    if (scene().Module<Input>().pointerCancelled() || (ResolvePointer(p) && IsAimOverUIObject(p))) {
        // The owner alone is told; unlike a miss, this does not show the outline.
        if (ILevelGridDelegate* owner = _delegate.Get()) owner->GridClickedOutside();
        return;
    }
    GridClicked();
}

void EditorGrid::GridClicked() {
    ILevelGridDelegate* owner = _delegate.Get();
    PointerPoints p;
    if (!ResolvePointer(p)) {
        Log::Warning("Level grid: no camera to place the pointer in the level; the press is ignored");
        return;
    }
    auto report = [&](Vec3 point, Vec2Int cell) {
        const Vec3 cellPosition(static_cast<float>(RoundToCell(point.x)),
                                static_cast<float>(RoundToCell(point.y)), 0);
        // The owner gets the rounded cell centre as well as the exact point, and the cell's type
        // as stored.
        if (owner) owner->GridClicked(cellPosition, point, cell, static_cast<BlockType>(GetCell(cell)));
    };
    // The outline shows where the field ends, even when there is no owner to tell.
    auto miss = [&] {
        if (owner) owner->GridClickedOutside();
        ShowLineRenderer();
    };

    if (!_cursorTransform) {
        // The editor: every press is a click on the cell under the pointer, if there is one.
        const Vec2Int cell = ConvertWorldPositionToGridPositionInCells(p.w2);
        if (IsInside(cell)) report(p.w2, cell);
        return;
    }
    if (IsCursorActive()) {
        // A tower being dropped: it lands where it was aimed, on its footprint.
        const Vec2Int cell = ConvertWorldPositionToGridPositionInCells(p.w2);
        if (!IsInside(cell) || !IsCellsAvaliableForBuild(cell, _cellSize)) {
            // The owner hears of a refused drop twice: first with the cell, then as a click
            // outside.
            if (owner) owner->GridDropRefused(cell);
            miss();
        } else {
            report(p.w2, cell);
        }
        return;
    }
    // An ordinary tap: the cell under the finger itself.
    const Vec2Int cell = ConvertWorldPositionToGridPositionInCells(p.w);
    if (!IsInside(cell)) {
        miss();
    } else {
        report(p.w, cell);
    }
}

}  // namespace pellora
