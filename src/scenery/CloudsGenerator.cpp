/*
 * Fills a span around the world with clouds and keeps new ones coming. SetupAndStart must be
 * called first: it sets the bounds, scatters the first clouds and starts AddCloudOutside, which
 * then schedules itself again after each random delay.
 */
#include "scenery/CloudsGenerator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "scenery/Cloud.h"
#include "scenery/ParallaxObject.h"
#include "scenery/SceneryRandom.h"

namespace pellora {

void CloudsGenerator::SetupAndStart(Vec2 worldSize) {
    _halfWorldHeight = worldSize.y * 0.5f + HEIGHT_MARGIN;
    Camera* camera = Camera::main(scene());
    if (camera) {
        const float height = 2.0f * camera->orthographicSize;
        const float pixelHeight = static_cast<float>(camera->pixelHeight());
        // Width follows from the screen's shape: size 5 on 1000 x 500 pixels gives a view 20 wide
        // and 10 high.
        _cameraSize = {
            pixelHeight > 0.0f ? height / pixelHeight * static_cast<float>(camera->pixelWidth()) : 0.0f,
            height};
    }
    // Half a view is added so that clouds come and go out of sight even with the camera centred on
    // the world's edge.
    const float halfSpan = worldSize.x * 0.5f + WIDTH_MARGIN + _cameraSize.x * 0.5f;
    _leftBoundX = -halfSpan;
    _rightBoundX = halfSpan;
    for (int i = 0; i < FIRST_CLOUDS; ++i) AddCloud();
    AddCloudOutside();
}

float CloudsGenerator::CloudY() {
    Camera* camera = Camera::main(scene());
    const float cameraY = camera ? camera->transform().position().y : 0.0f;
    Random& random = scene().Module<SceneryRandom>().random();
    return (cameraY + random.Range(-_halfWorldHeight, _halfWorldHeight)) * _cloudsParallaxFactor;
}

void CloudsGenerator::AddCloud() {
    AddCloudAt(scene().Module<SceneryRandom>().random().Range(_leftBoundX, _rightBoundX));
}

void CloudsGenerator::AddCloudOutside() {
    AddCloudAt(_rightBoundX);
    const float delay =
        scene().Module<SceneryRandom>().random().Range(MIN_NEXT_CLOUD_DELAY, MAX_NEXT_CLOUD_DELAY);
    Invoke(ADD_CLOUD_OUTSIDE, delay, [this] { AddCloudOutside(); });
}

void CloudsGenerator::AddCloudAt(float x) {
    const float y = CloudY();
    GameObject* object = scene().Instantiate(_cloudPrefab, Vec3(x, y, 0.0f));
    // A missing template is reported once, while the timer keeps running.
    if (!object) {
        if (!_reportedMissingPrefab)
            Log::Error("Clouds: there is no cloud template \"" + _cloudPrefab + "\"");
        _reportedMissingPrefab = true;
        return;
    }
    // Each cloud lives until the same left bound that the first ones were scattered from.
    if (auto* cloud = object->GetComponent<Cloud>()) cloud->LeftBoundX = _leftBoundX;
    if (auto* parallax = object->GetComponent<ParallaxObject>())
        parallax->SetParallaxFactor(_cloudsParallaxFactor);
}

}  // namespace pellora
