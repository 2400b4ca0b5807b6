/*
 * Strikes and jumps from the frame update: the first Update after SetTarget prepares the lines and
 * deals the first hit, then every JUMP_MAX_TIME of gathered time pays for one jump. A jump
 * searches, hurts the enemy found and draws a segment between _previousPosition and
 * _targetPosition, which the search has just moved on, so the search must come first. If the line
 * objects are absent the hits still happen, undrawn. The bolt ends by switching itself off and
 * keeps its lines for the next use.
 */
#include "towers/Lightning.h"

#include <algorithm>

#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "towers/LineFade.h"

namespace pellora {

namespace {

Lightning::ViewTopFn& ViewTopProvider() {
    static Lightning::ViewTopFn provider;
    return provider;
}

// A line grows to three segments, then scrolls: the oldest segment drops out.
constexpr int SCROLL_ABOVE_POINTS = 2 * Lightning::SEGMENT_POINTS;

}  // namespace

void Lightning::SetViewTopProvider(ViewTopFn provider) { ViewTopProvider() = std::move(provider); }

// Only records the shot. Both positions begin at startPoint, so without a target the first segment
// starts and ends there, and the first jump is searched from there. Jumps is counted down in place
// and not restored here, so a reused bolt needs a new value for each shot.
void Lightning::SetTarget(GameObject* target, Vec3 startPoint) {
    Log::Debug("set target");
    _targetTransform.Set(target);
    _targetPosition = startPoint;
    _previousPosition = startPoint;
    _needSetup = true;
}

void Lightning::Update() {
    if (_needSetup) {
        Setup();
        _needSetup = false;
    }
    _currentTime += time().deltaTime();
    _targetTransform.Follow(&_targetPosition);
    // A long frame (fast game speed, slow device) makes several jumps at once.
    while (_currentTime >= JUMP_MAX_TIME) {
        // The remainder is kept, so long frames lose no time: 0.25 s gathered makes two jumps and
        // leaves 0.05 s.
        _currentTime -= JUMP_MAX_TIME;
        if (JumpNext()) {
            // The budget is checked after the jump, so a Jumps of 0 still allows one. With 3, up
            // to four enemies are struck, counting the first.
            Jumps -= 1;
            if (Jumps > 0) continue;
        }
        RemoveSelfAndAllLightnings();
        break;
    }
}

void Lightning::Setup() {
    _currentTime = 0.0f;
    if (!_linesMade) {
        _linesMade = true;
        if (!_lightningPrefab.empty()) {
            GameObject* line1 = scene().Instantiate(_lightningPrefab, Vec3{});
            GameObject* line2 = scene().Instantiate(_lightningPrefab, Vec3{});
            _lineObject1 = line1;
            _lineObject2 = line2;
            _lineRenderer1 = line1 ? line1->GetComponentInChildren<LineRenderer>() : nullptr;
            _lineRenderer2 = line2 ? line2->GetComponentInChildren<LineRenderer>() : nullptr;
        }
    } else {
        for (const Ref<GameObject>& object : {_lineObject1, _lineObject2})
            if (GameObject* line = object.Get()) {
                if (auto* fade = line->GetComponent<LineFade>()) fade->Stop();
                line->SetActive(true);
            }
    }
    // Cleared here and not at the end, so GetHitCount still answers for a finished bolt until its
    // next use.
    _hitTargets.clear();
    _targetTransform.Follow(&_targetPosition);
    StartLightning(_previousPosition, _targetPosition);
    SetDamageToTarget();
    if (GameObject* target = _targetTransform.object()) _hitTargets.emplace_back(target);
}

// Falls back both when no provider is set and when the provider returns no value: a strike at y =
// 2 then starts at y = 12.
float Lightning::SkyY(Vec3 startPoint) const {
    if (const ViewTopFn& provider = ViewTopProvider())
        if (std::optional<float> top = provider(scene())) return *top;
    return startPoint.y + SKY_HEIGHT_WITHOUT_VIEW;
}

void Lightning::StartLightning(Vec3 startPoint, Vec3 endPoint) {
    LineRenderer* line1 = _lineRenderer1.Get();
    LineRenderer* line2 = _lineRenderer2.Get();
    if (!line1 || !line2) return;
    if (FromSky) {
        const Vec3 sky{startPoint.x, SkyY(startPoint), startPoint.z};
        for (LineRenderer* line : {line1, line2}) {
            // Drops the points of an earlier bolt. The sky point has no random offset; with the
            // two segments that follow, the line holds 1 + 5 + 5 = 11 points.
            line->SetPositionCount(1);
            line->SetPosition(0, sky);
        }
        ContinueLightning(sky, startPoint);
    } else {
        line1->SetPositionCount(0);
        line2->SetPositionCount(0);
    }
    ContinueLightning(startPoint, endPoint);
}

void Lightning::ContinueLightning(Vec3 previousPoint, Vec3 nextPoint) {
    LineRenderer* line1 = _lineRenderer1.Get();
    LineRenderer* line2 = _lineRenderer2.Get();
    if (!line1 || !line2) return;
    // A line without a sky point goes through 5, 10 and 15 points before it scrolls; one from the
    // sky already has 11, so its first jump scrolls.
    const bool grow = line1->positionCount() <= SCROLL_ABOVE_POINTS;
    for (LineRenderer* line : {line1, line2}) {
        if (grow) {
            line->SetPositionCount(line->positionCount() + SEGMENT_POINTS);
        } else {
            auto& points = line->points;
            const size_t n = std::min(points.size(), static_cast<size_t>(SEGMENT_POINTS));
            // Brings the oldest five points to the end, where the loop below overwrites them; the
            // count stays the same.
            std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n), points.end());
        }
        const int count = line->positionCount();
        for (int k = 1; k <= SEGMENT_POINTS; ++k) {
            const float t = static_cast<float>(k) / SEGMENT_POINTS;
            const Vec2 onSegment = Vec2::Lerp(previousPoint.xy(), nextPoint.xy(), t);
            // With 15 points this fills indices 10 to 14. t runs from 0.2 to 1, so previousPoint
            // is not stored a second time.
            line->SetPosition(count - SEGMENT_POINTS - 1 + k,
                              Vec3(onSegment + random().InsideUnitCircle() * JAGGEDNESS));
        }
    }
}

bool Lightning::JumpNext() {
    if (!FindNextTarget()) return false;
    SetDamageToTarget();
    ContinueLightning(_previousPosition, _targetPosition);
    return true;
}

bool Lightning::WasHit(const GameObject* object) const {
    for (const Ref<GameObject>& hit : _hitTargets)
        if (hit.Get() == object) return true;
    return false;
}

bool Lightning::FindNextTarget() {
    const Vec2 from = _targetPosition.xy();
    const GameObject* current = _targetTransform.object();
    const std::vector<GameObject*>& enemies = scene().TaggedObjects("Enemy");
    for (GameObject* object : enemies) {
        // Hits are remembered by object, not by life: an enemy struck earlier and reborn from the
        // pool is still passed over by this bolt.
        if (!object->activeInHierarchy() || object == current || WasHit(object)) continue;
        const Vec3 position = object->transform().position();
        // The first in reach in list order, not the nearest.
        if (Vec2::Distance(position.xy(), from) > JumpDistance) continue;
        _previousPosition = _targetPosition;
        _targetTransform.Set(object);
        _targetPosition = position;
        _hitTargets.emplace_back(object);
        return true;
    }
    return false;
}

void Lightning::SetDamageToTarget() {
    if (EnemyController* enemy = _targetTransform.Controller()) enemy->SetDamage(Damage, HIT_SLOW_RATIO);
}

void Lightning::RemoveSelfAndAllLightnings() {
    for (const Ref<GameObject>& object : {_lineObject1, _lineObject2}) {
        GameObject* line = object.Get();
        if (!line) continue;
        if (LineLinger > 0.0f) {
            auto* fade = line->GetComponent<LineFade>();
            (fade ? fade : line->AddComponent<LineFade>())->Begin(LineLinger);
        } else {
            line->SetActive(false);
        }
    }
    gameObject().SetActive(false);
}

LineRenderer* Lightning::GetLine(int index) const {
    return index == 0 ? _lineRenderer1.Get() : index == 1 ? _lineRenderer2.Get() : nullptr;
}

void Lightning::OnDestroy() {
    // The lines stand on their own in the scene; they go with the bolt that drew them.
    if (GameObject* line = _lineObject1.Get()) scene().Destroy(line);
    if (GameObject* line = _lineObject2.Get()) scene().Destroy(line);
}

}  // namespace pellora
