#pragma once

// The land around the level, so that no view shows the void: once the level's grid exists, the
// camera's clear colour becomes the meadow's, so the ground goes on however far the view goes,
// and trees, rocks, ponds, flowers and grass are scattered over it far beyond the level in every
// direction (thick near the level, sparse further out); a ring of treetops nearer the eye shifts
// against the field as the camera moves, and clouds drift over everything. The ground is the clear
// colour rather than tiles: the software renderer would spend more on filling tiles under
// everything than on all the rest of the frame. Nothing in the game's rules sees any of it, and
// it draws its random numbers from SceneryRandom.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "scenery/RandomSprite.h"

namespace pellora {

class LevelSurroundings : public Component {
public:
    static constexpr const char* DECORATION_OBJECT = "decoration";
    static constexpr const char* CANOPY_OBJECT = "Canopy";

    struct Settings {
        Color groundColor = Color::Black();
        // How far beyond the level's edges decorations are scattered, in world units.
        float reach = 40.0f;
        // The band next to the level where decorations stand thick, and how many per square unit
        // there and beyond it.
        float nearBand = 12.0f;
        float nearDensity = 0.25f;
        float farDensity = 0.04f;
        // Decorations keep this far from the level's edge, so none covers a cell.
        float clearance = 1.3f;
        std::vector<RandomSprite::Choice> decorations;
        // Small things in the grass (tufts, specks of flowers) that give the plain ground its
        // texture, under the decorations: how many per square unit within the near band.
        std::vector<RandomSprite::Choice> groundDetails;
        float groundDetailDensity = 0.0f;
        int groundDetailSortingOrder = -25;
        // The treetops: their sprite, how many, between which distances from the level's edge.
        RandomSprite::Choice canopy;
        int canopyCount = 0;
        float canopyFrom = 2.5f;
        float canopyTo = 6.0f;
        float canopyParallax = 0.0f;
        int decorationSortingOrder = -20;
        // Above the field: the treetops move with the view and lie outside the level, and what
        // moves must not come between the still ground and the cells (the still picture).
        int canopySortingOrder = 30;
        // The cloud template; empty for no clouds.
        std::string cloudTemplate;
        // Called once laid, with the level's half size, for what the content adds by the level.
        std::function<void(Vec2)> onLaid;
    };

    void SetSettings(Settings settings) { _settings = std::move(settings); }
    bool IsLaid() const { return _laid; }
    // The rectangle decorations are scattered over, once laid (world units).
    Vec2 CoveredBottomLeft() const { return _coveredMin; }
    Vec2 CoveredTopRight() const { return _coveredMax; }

protected:
    void Start() override;
    void Update() override;

private:
    bool TryLay();
    void Scatter(Vec2 half);
    void PlantCanopy(Vec2 half);
    GameObject* Decoration(Transform* parent, Vec2 at, const std::vector<RandomSprite::Choice>& choices,
                           int order, bool still);

    Settings _settings;
    bool _laid = false;
    Vec2 _coveredMin{}, _coveredMax{};
};

}  // namespace pellora
