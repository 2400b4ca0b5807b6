/*
 * Waits for a grid with a positive size, then lays the surroundings in a single pass. Start and
 * Update both go through TryLay, which works out the level's half size and passes it on to the
 * zone tests. Scatter also reads the covered rectangle, so that has to be set before it runs.
 * Scatter and PlantCanopy choose points by rejection and share Decoration, which leaves the choice
 * of sprite to RandomSprite.
 */
#include "scenery/LevelSurroundings.h"

#include <algorithm>
#include <cmath>

#include "grid/EditorGrid.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/CloudsGenerator.h"
#include "scenery/ParallaxObject.h"
#include "scenery/SceneryRandom.h"

namespace pellora {

namespace {

// Whether p lies within margin of the rectangle [-half, half].
bool Near(Vec2 p, Vec2 half, float margin) {
    return std::fabs(p.x) < half.x + margin && std::fabs(p.y) < half.y + margin;
}

}  // namespace

void LevelSurroundings::Start() { TryLay(); }

void LevelSurroundings::Update() {
    // The grid may appear, or get its size, after Start, so laying is tried again each frame until
    // it succeeds.
    if (!_laid) TryLay();
}

bool LevelSurroundings::TryLay() {
    if (_laid) return true;
    const EditorGrid* grid = scene().FindObjectOfType<EditorGrid>();
    if (!grid) return false;
    const Vec2Int size = grid->GetGridSize();  // (columns, rows)
    if (size.x <= 0 || size.y <= 0) return false;
    // The level is centred on the origin, one unit a cell.
    const Vec2 half{static_cast<float>(size.x) * 0.5f, static_cast<float>(size.y) * 0.5f};
    if (Camera* camera = Camera::main(scene())) camera->backgroundColor = _settings.groundColor;
    // With 10 columns and a reach of 40, x runs from -45 to 45.
    _coveredMin = {-half.x - _settings.reach, -half.y - _settings.reach};
    _coveredMax = {half.x + _settings.reach, half.y + _settings.reach};
    Scatter(half);
    PlantCanopy(half);
    if (!_settings.cloudTemplate.empty()) {
        auto* clouds = gameObject().AddComponent<CloudsGenerator>();
        // The template goes in first because SetupAndStart already makes clouds.
        clouds->SetCloudPrefab(_settings.cloudTemplate);
        clouds->SetupAndStart({half.x * 2.0f, half.y * 2.0f});
    }
    // Set before the callback, so that code called from it already sees IsLaid() as true and can
    // read the covered corners.
    _laid = true;
    if (_settings.onLaid) _settings.onLaid(half);
    return true;
}

GameObject* LevelSurroundings::Decoration(Transform* parent, Vec2 at,
                                          const std::vector<RandomSprite::Choice>& choices, int order,
                                          bool still) {
    GameObject* d = scene().CreateGameObject(DECORATION_OBJECT, parent);
    d->transform().SetPosition(Vec3(at.x, at.y, 0.0f));
    // What stays where it was put joins the still picture of the field, drawn once.
    d->AddComponent<SpriteRenderer>(std::string(), Vec2(1, 1), order)->isStatic = still;
    // The renderer above starts with no sprite and unit size; RandomSprite fills in both when it
    // starts.
    auto* look = d->AddComponent<RandomSprite>();
    look->SetSprites(choices);
    look->SetCanFlipX(true);
    look->SetRandomSize(true);
    return d;
}

void LevelSurroundings::Scatter(Vec2 half) {
    if (_settings.decorations.empty()) return;
    Random& random = scene().Module<SceneryRandom>().random();
    GameObject* root = scene().CreateGameObject("Decorations", &transform());
    const Vec2 lo = _coveredMin, hi = _coveredMax;
    const float band = _settings.nearBand;
    // A ring: the level grown by the band, minus the level itself. For 10 by 8 cells and a band of
    // 12 that is 34 * 32 - 80 = 1008, so a density of 0.25 asks for 252 decorations.
    const float nearArea = (2 * (half.x + band)) * (2 * (half.y + band)) - 4 * half.x * half.y;
    const float farArea = (hi.x - lo.x) * (hi.y - lo.y) - (2 * (half.x + band)) * (2 * (half.y + band));
    const int nearCount = static_cast<int>(nearArea * _settings.nearDensity);
    // A reach shorter than the near band makes the far area negative; it then counts as zero and
    // no far decorations are placed.
    const int farCount = static_cast<int>(std::max(farArea, 0.0f) * _settings.farDensity);
    // Rejection sampling: a point is kept when it lies in its zone and off the level.
    auto place = [&](int count, Vec2 from, Vec2 to, bool nearZone) {
        // The cap of 20 tries per wanted decoration ends the loop when a zone has little or no
        // room, for instance with a clearance as wide as the band. Fewer than count may then be
        // placed.
        for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
            const Vec2 p{random.Range(from.x, to.x), random.Range(from.y, to.y)};
            if (Near(p, half, _settings.clearance)) continue;
            if (!nearZone && Near(p, half, band)) continue;
            Decoration(&root->transform(), p, _settings.decorations, _settings.decorationSortingOrder, true);
            ++placed;
        }
    };
    place(nearCount, {-half.x - band, -half.y - band}, {half.x + band, half.y + band}, true);
    place(farCount, lo, hi, false);
}

void LevelSurroundings::PlantCanopy(Vec2 half) {
    if (_settings.canopyCount <= 0 || _settings.canopy.sprite.empty()) return;
    Random& random = scene().Module<SceneryRandom>().random();
    GameObject* root = scene().CreateGameObject(CANOPY_OBJECT, &transform());
    // The parallax sits on the root, so the treetops shift together as its children.
    root->AddComponent<ParallaxObject>()->SetParallaxFactor(_settings.canopyParallax);
    const float from = _settings.canopyFrom, to = _settings.canopyTo;
    for (int placed = 0, tries = 0; placed < _settings.canopyCount && tries < _settings.canopyCount * 20;
         ++tries) {
        // Points come from the level grown by canopyTo, and those within canopyFrom are dropped,
        // which leaves a ring. If canopyFrom is not below canopyTo, the tries run out with nothing
        // planted.
        const Vec2 p{random.Range(-half.x - to, half.x + to), random.Range(-half.y - to, half.y + to)};
        if (Near(p, half, from)) continue;
        Decoration(&root->transform(), p, {_settings.canopy}, _settings.canopySortingOrder, false);
        ++placed;
    }
}

}  // namespace pellora
