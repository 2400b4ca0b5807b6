/*
 * Arranges the editor's code buttons, side buttons, help and status line for a wide or a tall
 * window. Every frame LateUpdate gathers the code buttons and compares the window's orientation
 * and their number with the last pass; only a difference runs Landscape or Portrait again. Either
 * one places the pieces by anchors, sets font sizes, and then passes the space taken to the camera
 * fit and the lower limit for notices to the controller. The references may be empty, and an empty
 * one is skipped.
 */
#include "content/editor/EditorLayout.h"

#include <cstddef>

#include "editor/EditorCameraFit.h"
#include "editor/EditorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pellora {

namespace {

// Landscape
constexpr float CODE_WIDTH = 170.0f;
constexpr float CODE_HEIGHT = 30.0f;
// The step is the button's height plus a gap of 3, so the two change together. Twenty buttons take
// 660 of the 720 units of the short side, which leaves little room for more codes in one column.
constexpr float CODE_STEP = 33.0f;
constexpr float CODE_FONT = 18.0f;
constexpr float SIDE_WIDTH = 130.0f;
constexpr float SIDE_HEIGHT = 48.0f;
constexpr float SIDE_STEP = 56.0f;
constexpr float HELP_HEIGHT = 46.0f;
constexpr float HELP_FONT = 15.0f;
constexpr float STATUS_HEIGHT = 30.0f;
constexpr float STATUS_FONT = 22.0f;
// Portrait: units are scarcer in pixels there, so the type is larger.
constexpr int GRID_COLUMNS = 4;
constexpr float GRID_CODE_WIDTH = 170.0f;
constexpr float GRID_CODE_HEIGHT = 46.0f;
// Steps include the gap: 8 units across and 6 down.
constexpr float GRID_STEP_X = 178.0f;
constexpr float GRID_STEP_Y = 52.0f;
constexpr float GRID_FONT = 22.0f;
constexpr float ROW_BUTTON_WIDTH = 132.0f;
constexpr float ROW_BUTTON_HEIGHT = 52.0f;
constexpr float ROW_STEP = 140.0f;
constexpr float PORTRAIT_HELP_HEIGHT = 84.0f;
constexpr float PORTRAIT_HELP_FONT = 20.0f;
constexpr float PORTRAIT_STATUS_HEIGHT = 36.0f;
constexpr float PORTRAIT_STATUS_FONT = 26.0f;

// Anchors are fractions of the parent. Where both anchors agree on an axis, the size is the
// piece's own length; where they differ, it is added to the stretched span, so a negative size
// leaves margins. Positive y is up, which is why offsets from the top are negative.
void Set(RectTransform* r, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    if (!r) return;
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
}

void FontOf(RectTransform* r, float size) {
    if (!r) return;
    if (Text* t = r->gameObject().GetComponent<Text>()) t->fontSize = size;
}

// A button's caption is its child "Caption".
void CaptionFont(RectTransform* button, float size) {
    if (!button) return;
    if (Transform* caption = button->transform().Find("Caption")) {
        if (Text* t = caption->gameObject().GetComponent<Text>()) t->fontSize = size;
    }
}

}  // namespace

void EditorLayout::LateUpdate() {
    std::vector<RectTransform*> codes;
    // The menu makes these buttons as children of the column, possibly after the first pass, so
    // they are gathered afresh each time and their number is part of the test below.
    if (RectTransform* column = codeButtons.Get())
        for (Transform* child : column->transform().children())
            if (auto* r = child->gameObject().GetComponent<RectTransform>()) codes.push_back(r);
    const Screen& screen = scene().Module<Screen>();
    // A square window counts as landscape.
    const int portrait = screen.height() > screen.width() ? 1 : 0;
    // The starting value of -1 matches neither shape, so the first call lays out even with no code
    // buttons. A resize that keeps the orientation needs no new pass because the anchors follow
    // the window. A change to the side buttons alone does not trigger one either.
    if (portrait == _laidOut && codes.size() == _codesLaidOut) return;
    _laidOut = portrait;
    _codesLaidOut = codes.size();
    if (portrait)
        Portrait(codes);
    else
        Landscape(codes);
}

void EditorLayout::Landscape(const std::vector<RectTransform*>& codes) {
    // Each column takes its width plus an edge on both sides: 186 on the left and 146 on the
    // right. The help and status are therefore 332 narrower than the canvas and shifted 20 to the
    // right, which puts their ends exactly at 186 and 146 from the sides.
    const float left = CODE_WIDTH + 2 * EDGE;
    const float right = SIDE_WIDTH + 2 * EDGE;
    Set(codeButtons.Get(), {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {EDGE, -EDGE},
        {CODE_WIDTH, CODE_STEP * static_cast<float>(codes.size())});
    for (size_t i = 0; i < codes.size(); ++i) {
        Set(codes[i], {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, -CODE_STEP * static_cast<float>(i)},
            {CODE_WIDTH, CODE_HEIGHT});
        CaptionFont(codes[i], CODE_FONT);
    }
    // Save stands apart from the paths, half a step lower.
    for (size_t i = 0; i < sideButtons.size(); ++i) {
        // The last entry is taken to be Save. With five buttons it gets step 4.5, so its top is 8
        // + 56 * 4.5 = 260 units down.
        const float step = i + 1 == sideButtons.size() ? static_cast<float>(i) + 0.5f : static_cast<float>(i);
        Set(sideButtons[i].Get(), {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-EDGE, -EDGE - SIDE_STEP * step},
            {SIDE_WIDTH, SIDE_HEIGHT});
    }
    // The help and the status line run between the two columns.
    Set(help.Get(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {(left - right) * 0.5f, -EDGE},
        {-(left + right), HELP_HEIGHT});
    FontOf(help.Get(), HELP_FONT);
    Set(status.Get(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {(left - right) * 0.5f, EDGE},
        {-(left + right), STATUS_HEIGHT});
    FontOf(status.Get(), STATUS_FONT);
    if (EditorCameraFit* f = fit.Get()) {
        f->leftReserved = left;
        f->rightReserved = right;
        // The help starts one edge below the top, so 46 + 8 = 54 is its lower side; the status
        // adds a second edge above itself, 30 + 16 = 46.
        f->topReserved = HELP_HEIGHT + EDGE;
        f->bottomReserved = STATUS_HEIGHT + 2 * EDGE;
    }
    if (EditorController* editor = controller.Get()) editor->SetNoticeBottom(EDGE + STATUS_HEIGHT + EDGE);
}

void EditorLayout::Portrait(const std::vector<RectTransform*>& codes) {
    // Rounds up so that a part-filled row counts: 20 codes give 5 rows, 21 give 6, none give 0.
    const size_t rows = (codes.size() + GRID_COLUMNS - 1) / GRID_COLUMNS;
    // The last column adds only its button, not a gap: 178 * 3 + 170 = 704, which leaves 8 on each
    // side of a 720 canvas.
    const float gridWidth = GRID_STEP_X * (GRID_COLUMNS - 1) + GRID_CODE_WIDTH;
    const float gridHeight = GRID_STEP_Y * static_cast<float>(rows);
    const float statusTop = EDGE + PORTRAIT_STATUS_HEIGHT;
    Set(codeButtons.Get(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, statusTop + EDGE},
        {gridWidth, gridHeight});
    for (size_t i = 0; i < codes.size(); ++i) {
        // Row and column of the code's button in the grid: whole numbers first.
        const size_t rowNumber = i / GRID_COLUMNS;
        // Button 6 lands in row 1, column 2, at (356, -52) from the grid's top left corner.
        const auto column = static_cast<float>(i % GRID_COLUMNS);
        const auto row = static_cast<float>(rowNumber);
        Set(codes[i], {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {GRID_STEP_X * column, -GRID_STEP_Y * row},
            {GRID_CODE_WIDTH, GRID_CODE_HEIGHT});
        CaptionFont(codes[i], GRID_FONT);
    }
    // Paths and Save in one row under the help, centred.
    const float rowTop = EDGE + PORTRAIT_HELP_HEIGHT + EDGE;
    // Centre of the first button, so that the row is symmetric about the middle: five buttons
    // stand at -280, -140, 0, 140 and 280.
    const float first = -ROW_STEP * static_cast<float>(sideButtons.size() - 1) * 0.5f;
    for (size_t i = 0; i < sideButtons.size(); ++i)
        Set(sideButtons[i].Get(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
            {first + ROW_STEP * static_cast<float>(i), -rowTop}, {ROW_BUTTON_WIDTH, ROW_BUTTON_HEIGHT});
    Set(help.Get(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -EDGE},
        {-2 * EDGE, PORTRAIT_HELP_HEIGHT});
    FontOf(help.Get(), PORTRAIT_HELP_FONT);
    Set(status.Get(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, EDGE},
        {-2 * EDGE, PORTRAIT_STATUS_HEIGHT});
    FontOf(status.Get(), PORTRAIT_STATUS_FONT);
    // Stacked from the bottom edge: status up to 44, a gap, the grid, another gap. With 5 rows
    // that is 44 + 8 + 260 + 8 = 320, used for both the level's limit and the notices.
    const float bottom = statusTop + EDGE + gridHeight + EDGE;
    if (EditorCameraFit* f = fit.Get()) {
        f->leftReserved = 0.0f;
        f->rightReserved = 0.0f;
        // The row starts at 100, below the help, so the level begins at 100 + 52 + 8 = 160 from
        // the top.
        f->topReserved = rowTop + ROW_BUTTON_HEIGHT + EDGE;
        f->bottomReserved = bottom;
    }
    if (EditorController* editor = controller.Get()) editor->SetNoticeBottom(bottom);
}

}  // namespace pellora
