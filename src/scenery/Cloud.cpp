/*
 * Draws a cloud's size and speed once, then moves it in world space until it is removed.
 */
#include "scenery/Cloud.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "scenery/SceneryRandom.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

void Cloud::Start() {
    Random& random = scene().Module<SceneryRandom>().random();
    const float s = random.Range(MIN_SCALE, MAX_SCALE);
    transform().SetLocalScale(Vec3(s, s, 1.0f));
    _speed = -random.Range(MIN_SPEED, MAX_SPEED);
}

void Cloud::Update() {
    if (PlayerSettings::ReducedMotion()) return;  // a still sky
    Vec3 p = transform().position();
    p.x += _speed * time().deltaTime();
    transform().SetPosition(p);
    // Needs the bound set beforehand: with the default 0, a cloud at x = -1 goes on its first
    // move.
    if (p.x <= LeftBoundX) scene().Destroy(&gameObject());
}

}  // namespace pellora
