#include "content/level/LevelTemplates.h"

#include <string>
#include <string_view>

#include "content/enemies/EnemyTemplates.h"
#include "grid/EditorGrid.h"
#include "level/LevelBuilder2d.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "vocabulary/GameSession.h"
#include "vocabulary/Worlds.h"

namespace pellora {

namespace {

namespace Names = LevelTemplateNames;

// --- tuning ------------------------------------------------------------------------------------------

// Draw order on the field: cells at the bottom, markers (5) and enemies (20) above them, the
// player's aids on top of everything in the level.
constexpr int CELL_SORTING_ORDER = 0;
constexpr int HIGHLIGHT_SORTING_ORDER = 40;
constexpr int OUTLINE_SORTING_ORDER = 45;
constexpr int RANGE_CIRCLE_SORTING_ORDER = 48;
constexpr int CELL_CURSOR_SORTING_ORDER = 50;
constexpr int TOWER_CURSOR_SORTING_ORDER = 60;

// The input area must reach under every button a drag can start from, wherever the camera pans.
constexpr Vec2 INPUT_AREA_SIZE{1000.0f, 1000.0f};
// Behind whatever else in the level takes presses (crystals stand at z 0): those are hit first.
constexpr float GRID_Z = 1.0f;

constexpr float OUTLINE_WIDTH = 0.08f;
constexpr Color OUTLINE_COLOR = Color::Hex(0xFF5A4E, 0.9f);  // a miss: warm, not alarming
constexpr float HIGHLIGHT_WIDTH = 0.06f;
constexpr Color HIGHLIGHT_COLOR = Color::Hex(0xFFE066);
constexpr Color RANGE_CIRCLE_COLOR = Color(1.0f, 1.0f, 1.0f, 0.35f);

// Code 3 is ground too; the border look sets the level's edge apart from ground inside it.
constexpr int32_t BORDER_CODE = 3;

// --- builders ----------------------------------------------------------------------------------------

GameObject* BuildCellObject(Scene& scene, const char* name, const std::string& sprite) {
    GameObject* cell = scene.CreateGameObject(name);
    cell->AddComponent<SpriteRenderer>(sprite, Vec2(1, 1), CELL_SORTING_ORDER)->isStatic = true;
    return cell;
}

GameObject* BuildGrid(Scene& scene) {
    GameObject* root = scene.CreateGameObject(std::string(Names::LEVEL_GRID_OBJECT));
    root->transform().SetLocalPosition({0, 0, GRID_Z});
    auto* outline = root->AddComponent<LineRenderer>();
    outline->useWorldSpace = false;
    outline->loop = true;
    outline->SetWidth(OUTLINE_WIDTH);
    outline->SetColor(OUTLINE_COLOR);
    outline->sortingOrder = OUTLINE_SORTING_ORDER;
    outline->SetEnabled(false);  // only a missed tap shows it
    auto* area = root->AddComponent<BoxCollider2D>(INPUT_AREA_SIZE);
    area->isTrigger = false;  // an input area, never part of the trigger world
    area->category = PhysicsLayers::Field;
    area->mask = 0;
    root->AddComponent<EditorGrid>();
    return root;
}

GameObject* BuildBuilder(Scene& scene) {
    GameObject* root = scene.CreateGameObject(std::string(Names::LEVEL_BUILDER_OBJECT));
    auto* builder = root->AddComponent<LevelBuilder2d>();
    builder->SetGround(std::string(Names::GROUND));
    builder->SetRoad(std::string(Names::ROAD));
    builder->SetStartPoint(std::string(EnemyTemplateNames::START_POINT));
    builder->SetEndPoint(std::string(EnemyTemplateNames::END_POINT));
    builder->AddGameObjectPrefab({static_cast<BlockType>(BORDER_CODE), std::string(Names::BORDER), false});
    return root;
}

GameObject* BuildCellCursor(Scene& scene) {
    GameObject* cursor = scene.CreateGameObject(std::string(Names::CELL_CURSOR_OBJECT));
    cursor->AddComponent<SpriteRenderer>("cursor_cell", Vec2(1, 1), CELL_CURSOR_SORTING_ORDER);
    // One unit across under the cursor: the grid scales it to the dragged tower's range, the same
    // square the selected tower shows.
    GameObject* circle =
        scene.CreateGameObject(std::string(Names::RANGE_CIRCLE_OBJECT), &cursor->transform());
    auto* sprite =
        circle->AddComponent<SpriteRenderer>("range_square", Vec2(1, 1), RANGE_CIRCLE_SORTING_ORDER);
    sprite->color = RANGE_CIRCLE_COLOR;
    cursor->SetActive(false);  // hidden until a tower drag starts
    return cursor;
}

GameObject* BuildTowerCursor(Scene& scene) {
    GameObject* tower = scene.CreateGameObject(std::string(Names::TOWER_CURSOR_OBJECT));
    tower->AddComponent<SpriteRenderer>("cursor_tower", Vec2(1, 1), TOWER_CURSOR_SORTING_ORDER);
    tower->SetActive(false);
    return tower;
}

GameObject* BuildHighlightCell(Scene& scene) {
    GameObject* frame = scene.CreateGameObject(std::string(Names::HIGHLIGHT_CELL_OBJECT));
    auto* line = frame->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->loop = true;
    line->SetWidth(HIGHLIGHT_WIDTH);
    line->SetColor(HIGHLIGHT_COLOR);
    line->sortingOrder = HIGHLIGHT_SORTING_ORDER;
    // One cell; the controller redraws it for the footprint of what it frames.
    line->points = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
    frame->SetActive(false);
    return frame;
}

}  // namespace

void RegisterLevelTemplates() {
    Templates::Register(std::string(Names::LEVEL_GRID), BuildGrid);
    Templates::Register(std::string(Names::LEVEL_BUILDER), BuildBuilder);
    // Each world draws its own ground, road and border.
    auto worldSprite = [](Scene& scene, std::string_view name) {
        return Worlds::Sprite(name, Worlds::WorldOf(scene.Module<GameSession>().selectedLevel));
    };
    Templates::Register(std::string(Names::GROUND), [worldSprite](Scene& scene) {
        return BuildCellObject(scene, "Ground", worldSprite(scene, "cell_ground"));
    });
    Templates::Register(std::string(Names::ROAD), [worldSprite](Scene& scene) {
        return BuildCellObject(scene, "Road", worldSprite(scene, "cell_road"));
    });
    Templates::Register(std::string(Names::BORDER), [worldSprite](Scene& scene) {
        return BuildCellObject(scene, "Border", worldSprite(scene, "cell_border"));
    });
    Templates::Register(std::string(Names::CELL_CURSOR), BuildCellCursor);
    Templates::Register(std::string(Names::TOWER_CURSOR), BuildTowerCursor);
    Templates::Register(std::string(Names::HIGHLIGHT_CELL), BuildHighlightCell);
}

}  // namespace pellora
