#pragma once

// Sets the zoom of a camera once, when it starts, so the view shows about _value world units
// across, kept between two fixed sizes so neither a tall phone nor a wide screen goes too far.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class Camera;

class MyCameraWidthScale : public Component {
public:
    static constexpr float MIN_CAMERA_ORTHOGRAPHIC_SIZE = 9.97f;
    static constexpr float MAX_CAMERA_ORTHOGRAPHIC_SIZE = 12.38f;

    void SetCamera(Camera* camera);
    void SetValue(float value) { _value = value; }
    void SetFitByHeight(bool fitByHeight) { _fitByHeight = fitByHeight; }
    float GetValue() const { return _value; }
    bool GetFitByHeight() const { return _fitByHeight; }

    // The orthographic size for a screen of that many pixels.
    static float SizeFor(float value, int screenWidth, int screenHeight);

protected:
    void Start() override;

private:
    Ref<Camera> _camera;
    float _value = 19.2f;
    bool _fitByHeight = true;  // kept for the scenes that set it; the size always follows the width
};

}  // namespace pellora
