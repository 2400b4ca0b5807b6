#pragma once

// Shot sounds of all towers in the last moment (TowerController::SHOT_SOUND_MOMENT seconds): the
// more there are, the quieter the next one plays, and bullets' impact sounds stay silent while
// there are many. One per loaded scene (scene.SceneModule<RecentShotSounds>()); the level clears
// it at every wave.

#include <cstdint>

namespace pellora {

class Scene;

struct RecentShotSounds {
    explicit RecentShotSounds(Scene&) {}

    int32_t count = 0;
};

}  // namespace pellora
