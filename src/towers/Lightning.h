#pragma once

// A chain lightning: strikes one enemy, then jumps every 0.1 s of game time to an enemy it has not
// hit yet within its jump distance of the last one, dealing its damage and a short slowing at every
// hit, drawn as two jagged lines. It switches itself off when the jump budget is spent or no enemy
// is in reach. Towers take theirs from the bullet pool; the ability makes a new one from the sky.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "towers/EnemyTarget.h"

namespace pellora {

class EnemyController;
class GameObject;
class LineRenderer;
class Scene;

class Lightning : public Component {
public:
    static constexpr float JUMP_MAX_TIME = 0.1f;
    static constexpr float HIT_SLOW_RATIO = 0.25f;
    static constexpr int SEGMENT_POINTS = 5;
    static constexpr float JAGGEDNESS = 0.15f;  // radius of the random offset of every point
    // Height of the sky above the strike point when no view tells where the top of the screen is.
    static constexpr float SKY_HEIGHT_WITHOUT_VIEW = 10.0f;

    // Where the top edge of the visible field is, in world y; the camera sets this. Without it a
    // bolt from the sky starts SKY_HEIGHT_WITHOUT_VIEW above its strike point.
    using ViewTopFn = std::function<std::optional<float>(const Scene&)>;
    static void SetViewTopProvider(ViewTopFn provider);

    // --- values the template sets ---------------------------------------------------------------
    void SetLightningPrefab(std::string templateName) { _lightningPrefab = std::move(templateName); }
    static constexpr float DEFAULT_JUMP_DISTANCE = 1.5f;
    float JumpDistance = DEFAULT_JUMP_DISTANCE;
    bool FromSky = false;
    // Real seconds the lines stay on, fading, after the bolt is over; 0 for gone at once.
    float LineLinger = 0.0f;

    // Set by the creator before SetTarget.
    float Damage = 0.0f;
    int Jumps = 0;

    // Strikes on the next frame: from startPoint to the target (none: to startPoint, harmlessly).
    void SetTarget(GameObject* target, Vec3 startPoint);

    // --- steps, run by the frame update -------------------------------------------------------------
    void Setup();
    void StartLightning(Vec3 startPoint, Vec3 endPoint);
    void ContinueLightning(Vec3 previousPoint, Vec3 nextPoint);
    bool JumpNext();
    bool FindNextTarget();
    void SetDamageToTarget();
    void RemoveSelfAndAllLightnings();

    // --- state, for tests ----------------------------------------------------------------------------
    LineRenderer* GetLine(int index) const;
    GameObject* GetCurrentTarget() const { return _targetTransform.object(); }
    Vec3 GetTargetPosition() const { return _targetPosition; }
    int GetHitCount() const { return static_cast<int>(_hitTargets.size()); }
    bool IsWaitingForSetup() const { return _needSetup; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool WasHit(const GameObject* object) const;
    float SkyY(Vec3 startPoint) const;

    std::string _lightningPrefab;
    // The enemy last struck, with its enemy component; the bolt follows it, and damages it, only
    // while the life it struck goes on.
    EnemyTarget _targetTransform;
    Vec3 _targetPosition{};
    Vec3 _previousPosition{};
    float _currentTime = 0.0f;
    Ref<LineRenderer> _lineRenderer1;
    Ref<LineRenderer> _lineRenderer2;
    Ref<GameObject> _lineObject1;
    Ref<GameObject> _lineObject2;
    bool _linesMade = false;
    std::vector<Ref<GameObject>> _hitTargets;
    bool _needSetup = true;
};

}  // namespace pellora
