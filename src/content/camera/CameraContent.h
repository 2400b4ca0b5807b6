#pragma once

// The game camera: an orthographic camera tagged as the main camera that frames the level it is
// given (CameraFraming: the level whole in the space the HUD leaves, zoom), panned by drags within
// the bounds the framing sets, with the glow post-effect.

#include <string_view>

namespace pellora {

class Camera;
class CameraFraming;
class GlowEffect;
class MoveByDrag;
class MyCameraWidthScale;
class Scene;

namespace CameraTemplateNames {
inline constexpr std::string_view GAME_CAMERA = "Camera/gameCamera";
}  // namespace CameraTemplateNames

inline constexpr std::string_view MAIN_CAMERA_OBJECT = "Main Camera";
// The view the game camera shows across, in world units.
inline constexpr float GAME_CAMERA_WIDTH = 19.2f;
inline constexpr float GAME_CAMERA_Z = -10.0f;

struct CameraRig {
    Camera* camera = nullptr;
    MoveByDrag* moveByDrag = nullptr;
    MyCameraWidthScale* widthScale = nullptr;
    CameraFraming* framing = nullptr;
    GlowEffect* glowEffect = nullptr;
};

// Makes the "Main Camera" object at (0, 0, GAME_CAMERA_Z).
CameraRig BuildCameraRig(Scene& scene);

// Registers the camera template. Safe to call again.
void RegisterCameraTemplates();

}  // namespace pellora
