#pragma once

// Keeps clouds drifting over the level. SetupAndStart(worldSize) takes the level's size in world
// units, works out a band wide enough that clouds enter and leave out of sight, scatters a few
// clouds over it at once and then sends a new one in from the right every 12 to 20 seconds of game
// time for as long as it exists. Clouds come from a template that carries a Cloud and a
// ParallaxObject; they are made under no parent, so they drift in the world.

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class CloudsGenerator : public Component {
public:
    static constexpr float DEFAULT_PARALLAX_FACTOR = 0.6f;
    static constexpr float HEIGHT_MARGIN = 3.0f;  // clouds may pass a little above and below
    static constexpr float WIDTH_MARGIN = 12.0f;
    static constexpr int FIRST_CLOUDS = 5;
    static constexpr float MIN_NEXT_CLOUD_DELAY = 12.0f;
    static constexpr float MAX_NEXT_CLOUD_DELAY = 20.0f;
    static constexpr const char* ADD_CLOUD_OUTSIDE = "AddCloudOutside";

    void SetCloudPrefab(std::string templateName) { _cloudPrefab = std::move(templateName); }
    void SetCloudsParallaxFactor(float factor) { _cloudsParallaxFactor = factor; }

    void SetupAndStart(Vec2 worldSize);

    float GetLeftBoundX() const { return _leftBoundX; }
    float GetRightBoundX() const { return _rightBoundX; }
    float GetHalfWorldHeight() const { return _halfWorldHeight; }
    Vec2 GetCameraSize() const { return _cameraSize; }

private:
    void AddCloud();
    void AddCloudOutside();
    void AddCloudAt(float x);
    float CloudY();

    std::string _cloudPrefab;
    float _cloudsParallaxFactor = DEFAULT_PARALLAX_FACTOR;
    float _leftBoundX = 0.0f;
    float _rightBoundX = 0.0f;
    Vec2 _cameraSize{};
    float _halfWorldHeight = 0.0f;
    bool _reportedMissingPrefab = false;  // said once, not with every cloud
};

}  // namespace pellora
