#pragma once

// The one on-screen notice of the game: a panel of text near the bottom of the screen for a few
// seconds of real time, over everything else. Short ones answer a move the game refused ("Build on
// an earth plot"); long ones tell what the player must know and nothing else shows: a level that
// cannot be played, progress that is not being kept. The notice outlives scene changes, so one
// given just before the way back to the menu is read after it. One at a time: a new notice takes
// the place of the one shown. Text too long for the screen's width goes on a second line.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class Scene;
class Text;

class NoticeLine : public Component {
public:
    static constexpr const char* OBJECT_NAME = "NoticeLine";
    static constexpr float SHOW_SECONDS = 6.0f;      // for a notice that takes reading
    static constexpr float SHORT_SECONDS = 2.5f;     // for the answer to a refused move
    static constexpr float DEFAULT_BOTTOM = 150.0f;  // canvas units: above the tower bar
    static constexpr int SORTING_ORDER = 1000;

    struct Options {
        float seconds = SHOW_SECONDS;
        float bottom = DEFAULT_BOTTOM;  // where the panel's lower edge sits, in canvas units
    };

    // Shows text, making the notice's object on first use.
    static NoticeLine* Show(Scene& scene, std::string text, Options options);
    static NoticeLine* Show(Scene& scene, std::string text) {
        return Show(scene, std::move(text), Options{});
    }
    // The notice of the scene, if one was ever shown.
    static NoticeLine* Find(Scene& scene);

    // What is shown now, as it was given (before it was broken into lines); empty once it has gone.
    std::string ShownText() const;
    // The text as it was given, whether or not it is still shown.
    const std::string& Message() const { return _message; }

    // Breaks text at spaces into lines of at most maxChars characters; a word longer than that
    // stays whole on its own line.
    static std::string BreakLines(const std::string& text, size_t maxChars);

private:
    static constexpr const char* HIDE = "HideNotice";
    void Display(std::string text, const Options& options);
    void Hide();
    float CanvasWidth() const;

    Ref<Text> _label;
    Ref<GameObject> _panel;
    std::string _message;
    float _secondsLeft = 0.0f;
};

}  // namespace pellora
