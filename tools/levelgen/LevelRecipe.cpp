#include "levelgen/LevelRecipe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "vocabulary/Constants.h"

namespace pellora {

namespace {

// A value that moves from `from` at level 1 to `to` at level 100 along the campaign.
float AlongCampaign(int32_t level, float from, float to) {
    float t = static_cast<float>(std::clamp(level, 1, Constants::LEVELS_COUNT) - 1) /
              static_cast<float>(Constants::LEVELS_COUNT - 1);
    return from + (to - from) * t;
}

int32_t Rounded(float value) { return static_cast<int32_t>(std::lround(value)); }

void SetSize(LevelRecipe& recipe, int32_t width, int32_t height) {
    recipe.width = width;
    recipe.height = height;
}

// Levels 1 to 5 come with a tutorial overlay: one short route, a handful of build cells, all of
// them at good places, so that the first towers the player drops work.
LevelRecipe TutorialRecipe(int32_t level) {
    LevelRecipe recipe;
    recipe.level = level;
    recipe.startPoints = 1;
    recipe.routeMin = 24;
    recipe.routeMax = 30;
    recipe.straightMin = 3;
    recipe.straightMax = 6;
    recipe.endOnBorder = true;
    recipe.bareShare = 0.25f;
    recipe.goodShare = 0.8f;
    recipe.decorations = 5;
    recipe.towerKinds = Constants::GetTowerOpened(level);
    switch (level) {
        case 1:
            recipe.buildCells = 7;
            break;  // the Simple tower only
        case 2:
            recipe.buildCells = 9;
            break;  // Rocket opens
        case 3:
            recipe.buildCells = 10;
            break;  // Laser opens
        case 4:     // Upgrade opens: a block to put it in the middle of
            recipe.buildCells = 12;
            recipe.clusters = 1;
            break;
        default:  // the lightning opens: the first level with every wave type
            recipe.buildCells = 16;
            break;
    }
    return recipe;
}

LevelRecipe SurvivalRecipe(int32_t level) {
    const int32_t n = level - Constants::SURVIVAL_LEVEL_BASE;  // 1 to 20
    LevelRecipe recipe;
    recipe.level = level;
    // A hundred waves: long roads and room for many towers, harder towards the end of the series.
    if (n % 3 == 0)
        SetSize(recipe, 19, 13);
    else
        SetSize(recipe, 17, 13);
    recipe.startPoints = (n % 4 == 0) ? 2 : 1;
    recipe.routeMin = 34;
    recipe.routeMax = 40;
    recipe.straightMin = 2;
    recipe.straightMax = 6;
    recipe.endOnBorder = n % 2 == 1;
    recipe.buildCells = 64 - 2 * n;
    recipe.goodShare = 0.95f - 0.03f * static_cast<float>(n);
    recipe.bareShare = 0.02f + 0.012f * static_cast<float>(n);
    recipe.clusters = 2 + n % 3;
    recipe.towers = (n % 5 == 0) ? 2 : 0;
    recipe.decorations = 9;
    return recipe;
}

// Levels whose first layout the built-in player could not beat are drawn again: the variant
// kept is the first one it won (`levelgen --variant V`, then `pellora3 bot`).
struct LayoutVariant {
    int32_t level;
    int32_t variant;
};
constexpr LayoutVariant LAYOUT_VARIANTS[] = {
    {49, 1}, {56, 1}, {75, 2}, {78, 1}, {82, 2}, {100, 1},
};

int32_t VariantOf(int32_t level) {
    for (const LayoutVariant& v : LAYOUT_VARIANTS)
        if (v.level == level) return v.variant;
    return 0;
}

LevelRecipe CampaignRecipe(int32_t level) {
    LevelRecipe recipe;
    recipe.level = level;
    recipe.towerKinds = Constants::GetTowerOpened(level);

    // Size grows with the campaign; the camera fits any of these in portrait and landscape.
    if (level < 20)
        SetSize(recipe, 15, 11);
    else if (level < 45)
        SetSize(recipe, level % 3 == 0 ? 17 : 15, level % 3 == 0 ? 13 : 11);
    else if (level < 70)
        SetSize(recipe, level % 4 == 0 ? 19 : 17, 13);
    else
        SetSize(recipe, level % 3 == 0 ? 21 : 19, level % 3 == 0 ? 15 : 13);

    // Start points: one in the early levels; 10 and 30 send every wave from all of them at once.
    if (level == 10 || level == 30)
        recipe.startPoints = 2;
    else if (level < 12)
        recipe.startPoints = 1;
    else if (level < 40)
        recipe.startPoints = (level % 4 == 2) ? 2 : 1;
    else if (level < 70)
        recipe.startPoints = (level % 3 == 0) ? 2 : (level % 7 == 0 ? 3 : 1);
    else
        recipe.startPoints = (recipe.width >= 21) ? 3 + (level % 2) : 1 + (level % 3 == 1);
    if (level == 99) {
        // The level behind the main menu: three roads full of enemies and a few towers that shoot.
        SetSize(recipe, 19, 13);
        recipe.startPoints = 3;
    }

    // Roads: long, and longer later, where the strong enemies need the whole walk to fall; several
    // start points leave less room for path1.
    float longest = AlongCampaign(level, 36.0f, 40.0f);
    if (recipe.startPoints > 1) longest -= 3.0f;
    if (recipe.width >= 19) longest += 3.0f;
    recipe.routeMax = std::min(Rounded(longest), Constants::MAX_LEVEL_MOVE_POINTS_COUNT);
    recipe.routeMin = recipe.routeMax - 7;
    recipe.sideRouteMin = recipe.width >= 19 ? 8 : 5;
    // From the 25-wave levels on, a strong enemy has to fall on its one walk: the roads are long
    // and wind past the places to build, and a further road joins route 1 early, so that one
    // defence covers every start point. (A road of its own took the strong enemies of every
    // other wave past towers that had no gold left to grow.)
    if (level > 20) {
        recipe.sideRouteMin = 4;
        recipe.sideRouteMax = 10;
        recipe.joinEarly = true;
        recipe.compactRoad = true;
        recipe.routeMin = recipe.routeMax - 2;
    }
    if (level > 40) recipe.sideRouteTotalMin = recipe.routeMax - 6;
    recipe.straightMin = 2;
    recipe.straightMax = level < 30 ? 6 : 5;
    recipe.endOnBorder = level % 5 != 4;

    // Build cells: more as the waves grow (the gold of a late level buys more towers than an early
    // level has room for), but a smaller share of them at the best places and more bare road.
    float cells = AlongCampaign(level, 28.0f, 40.0f);
    if (recipe.startPoints > 1) cells += 4.0f * static_cast<float>(recipe.startPoints - 1);
    // Where every wave comes down every road at once, each road needs a defence of its own.
    if (level == 10 || level == 30) cells += 8.0f;
    recipe.buildCells = Rounded(cells);
    recipe.goodShare = AlongCampaign(level, 0.8f, 0.65f);
    recipe.bareShare = AlongCampaign(level, 0.1f, 0.2f);
    recipe.clusters = level < 8 ? 1 : 2 + level % 2;
    // From the thirty-wave levels on, the gold only holds out when Upgrade towers raise many
    // towers each: blocks of three by three, with the cells they take given on top.
    // (Level 99, behind the menu, keeps the small blocks and the room for its towers.)
    if (level > 40 && level != 99) {
        recipe.clusterSize = 3;
        recipe.clusters = 4 + level % 2 + (recipe.width >= 19 ? 1 : 0);
        recipe.bareShare = 0.08f;
        recipe.buildCells += 5 * recipe.clusters;
    }

    // Now and then a tower already stands on the field.
    if (level % 6 == 0 || level == 99) recipe.towers = level == 99 ? 4 : 1 + level % 2;
    recipe.decorations = 5 + level % 5;
    return recipe;
}

}  // namespace

LevelRecipe RecipeFor(int32_t level) {
    LevelRecipe recipe;
    if (Constants::IsSurvivalLevel(level))
        recipe = SurvivalRecipe(level);
    else if (!Constants::IsCampaignLevel(level))
        throw std::out_of_range("no recipe for level " + std::to_string(level) + ": " +
                                Constants::LevelRangesText());
    else if (level <= 5)
        recipe = TutorialRecipe(level);
    else
        recipe = CampaignRecipe(level);
    recipe.variant = VariantOf(level);
    return recipe;
}

std::vector<int32_t> GameLevels() {
    std::vector<int32_t> levels;
    for (int32_t level = 1; level <= Constants::LEVELS_COUNT; ++level) levels.push_back(level);
    for (int32_t n = 1; n <= Constants::SURVIVAL_LEVELS_COUNT; ++n)
        levels.push_back(Constants::SURVIVAL_LEVEL_BASE + n);
    return levels;
}

}  // namespace pellora
