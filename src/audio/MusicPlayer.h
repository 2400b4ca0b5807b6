#pragma once

// The background music. Exactly one player lives across the menu and game scenes: the first one
// to wake registers its object and keeps it through scene loads; one made by a later scene load
// finds the first in place and destroys its own object, so the music is not restarted by a scene
// change. The tracks play one after another in a loop, starting after a random one.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class AudioSource;
class GameObject;
class Scene;

class MusicPlayer : public Component {
public:
    // The object the interface finds the player by.
    static constexpr const char* OBJECT_NAME = "BackgroundMusic";

    // The object carrying the scene world's surviving player, or nullptr when none has woken yet.
    static GameObject* Surviving(Scene& scene);

    void SetBackgroundMusic(std::vector<std::string> tracks) { _backgroundMusic = std::move(tracks); }
    const std::vector<std::string>& GetBackgroundMusic() const { return _backgroundMusic; }

    void PlayNext();
    void PlayPrevious();
    void StartRandom();

    int GetCurrentTrackNumber() const { return _currentTrackNumber; }
    // The clip now set on the source; empty before anything played.
    std::string GetCurrentClip() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlayCurrent();

    std::vector<std::string> _backgroundMusic;
    int _currentTrackNumber = 0;
    Ref<AudioSource> _audioSource;
    bool _duplicate = false;
};

}  // namespace pellora
