#pragma once

// Every sprite the game can ask for, with its size and the code that draws it. Field sprites are
// measured in world units (one cell is one unit) and drawn at PIXELS_PER_UNIT; interface sprites
// are measured in canvas units (the canvas is 720 units across its shorter side) and drawn at
// UI_PIXELS_PER_UNIT so they stay sharp on large screens.

#include <cairo.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::art {

inline constexpr double PIXELS_PER_UNIT = 128.0;
inline constexpr double UI_PIXELS_PER_UNIT = 2.0;

enum class SpriteSpace { World, Ui };

struct SpriteSpec {
    std::string name;
    SpriteSpace space = SpriteSpace::World;
    double width = 1, height = 1;  // in the space's units
    // Pixels per unit for this sprite; 0 takes the space's default. Small or much-scaled sprites
    // (bullets, the range indicators) get more so they stay crisp.
    double pixelsPerUnit = 0;
    std::array<double, 2> pivot{0.5, 0.5};  // fraction of the size, y up from the bottom
    // Nine-slice borders (left, bottom, right, top) in the sprite's units; all 0: not sliced.
    std::array<double, 4> border{0, 0, 0, 0};
    // Draws with the origin at the sprite's centre, in the sprite's units, y down.
    std::function<void(cairo_t*)> draw;

    double PixelsPerUnit() const;
    int PixelWidth() const;
    int PixelHeight() const;
};

// In a fixed order (the atlas and the manifest follow it).
const std::vector<SpriteSpec>& ArtCatalog();
const SpriteSpec* FindSprite(std::string_view name);

// The level file's decoration codes (1 tree, 2 bush, 3 rock, 4 flowers, 5 stump, 6 grass) as
// sprite names; empty for any other code.
std::string DecorationSprite(int code);
inline constexpr int DECORATION_KINDS = 6;

// Parts of the catalog, defined next to their drawings.
void AddFieldSprites(std::vector<SpriteSpec>& out);
void AddUnitSprites(std::vector<SpriteSpec>& out);
void AddUiSprites(std::vector<SpriteSpec>& out);
void AddScenerySprites(std::vector<SpriteSpec>& out);

// Shared drawings the interface reuses in its pictures (the tutorial illustrations).
void DrawTowerBase(cairo_t* cr, int kind);  // 1 Simple .. 4 Upgrade, 0.9 units across
void DrawTowerHead(cairo_t* cr, int kind);
void DrawEnemy(cairo_t* cr, int kind);  // 1 normal, 2 fast, 3 strong, 4 fast and strong, 5 route
void DrawCrystal(cairo_t* cr, double size);
void DrawGroundTile(cairo_t* cr);
void DrawRoadTile(cairo_t* cr);
void DrawPlotTile(cairo_t* cr);
void DrawBolt(cairo_t* cr, double height);

}  // namespace pellora::art
