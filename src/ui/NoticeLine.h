#pragma once

// A line of text near the bottom of the screen for a few seconds of real time, over everything
// else, for what the player must know and no other part of the interface shows: a level that
// cannot be played, progress that is not being kept. The notice outlives scene changes, so one
// given just before the way back to the menu is read after it. One at a time: a new notice takes
// the place of the one shown.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class Scene;
class Text;

class NoticeLine : public Component {
public:
    static constexpr const char* OBJECT_NAME = "NoticeLine";
    static constexpr float SHOW_SECONDS = 6.0f;
    static constexpr int SORTING_ORDER = 1000;

    // Shows text, making the notice's object on first use.
    static NoticeLine* Show(Scene& scene, std::string text);
    // The notice of the scene, if one was ever shown.
    static NoticeLine* Find(Scene& scene);

    // What is shown now; empty once the notice has gone.
    std::string ShownText() const;

protected:
    void Update() override;

private:
    void Display(std::string text);
    void FitCanvasToScreen();

    Ref<Text> _label;
    Ref<GameObject> _panel;
    float _secondsLeft = 0.0f;
};

}  // namespace pellora
