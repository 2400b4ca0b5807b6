/*
 * Builds the main camera object with its width scaling, drag panning, framing and glow, and hands
 * back pointers to those parts in a rig. The same builder is used directly for a rig and, once
 * registered, under its template name. Registration also gives Lightning a function that looks up
 * the top of the current view, and building a rig registers first, so a scene that has its rig has
 * both.
 */
#include "content/camera/CameraContent.h"

#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/GlowEffect.h"
#include "scenery/CameraFraming.h"
#include "scenery/MoveByDrag.h"
#include "scenery/MyCameraWidthScale.h"
#include "towers/Lightning.h"

namespace pellora {

namespace {

// --- tuning ----------------------------------------------------------------------------------------

constexpr Color BACKGROUND = Color::Hex(0x1E2A22);
constexpr float PAN_SPEED = 1.0f;  // the field stays exactly under the finger

// --- builders --------------------------------------------------------------------------------------

GameObject* BuildGameCamera(Scene& scene) {
    GameObject* root = scene.CreateGameObject(std::string(MAIN_CAMERA_OBJECT));
    root->SetTag(Camera::MAIN_CAMERA_TAG);
    root->transform().SetPosition(Vec3{0.0f, 0.0f, GAME_CAMERA_Z});
    auto* camera = root->AddComponent<Camera>();
    camera->backgroundColor = BACKGROUND;
    auto* widthScale = root->AddComponent<MyCameraWidthScale>();
    widthScale->SetCamera(camera);
    widthScale->SetValue(GAME_CAMERA_WIDTH);
    root->AddComponent<MoveByDrag>()->speed = PAN_SPEED;
    root->AddComponent<CameraFraming>();
    root->AddComponent<GlowEffect>();
    return root;
}

// Bolts from the sky start at the top edge of what the player sees.
std::optional<float> ViewTop(const Scene& scene) {
    // The first main camera that is active, enabled and not being destroyed decides, so one on its
    // way out cannot answer for its successor. A camera at y 2 with an orthographic size of 5
    // gives 7. With no such camera the result is empty and the caller needs its own answer.
    for (GameObject* object : scene.TaggedObjects(Camera::MAIN_CAMERA_TAG)) {
        if (!object->activeInHierarchy() || object->IsDestroying()) continue;
        if (auto* camera = object->GetComponent<Camera>(); camera && camera->isActiveAndEnabled())
            return camera->transform().position().y + camera->orthographicSize;
    }
    return std::nullopt;
}

}  // namespace

CameraRig BuildCameraRig(Scene& scene) {
    RegisterCameraTemplates();
    CameraRig rig;
    GameObject* root = scene.Instantiate(BuildGameCamera);
    // The rig goes back with every pointer null here, so callers must test its members before use.
    if (!root) return rig;
    rig.camera = root->GetComponent<Camera>();
    rig.moveByDrag = root->GetComponent<MoveByDrag>();
    rig.widthScale = root->GetComponent<MyCameraWidthScale>();
    rig.framing = root->GetComponent<CameraFraming>();
    rig.glowEffect = root->GetComponent<GlowEffect>();
    return rig;
}

void RegisterCameraTemplates() {
    Templates::Register(std::string(CameraTemplateNames::GAME_CAMERA), BuildGameCamera);
    Lightning::SetViewTopProvider(ViewTop);
}

}  // namespace pellora
