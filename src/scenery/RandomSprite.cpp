/*
 * Applies one random choice to the object's SpriteRenderer and transform at start, drawing from
 * the shared SceneryRandom.
 */
#include "scenery/RandomSprite.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/SceneryRandom.h"

namespace pellora {

void RandomSprite::Start() {
    SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    // Without a renderer or choices the look stays as it is, but the component still removes
    // itself below.
    if (renderer && !_sprites.empty()) {
        Random& random = scene().Module<SceneryRandom>().random();
        const Choice& choice =
            _sprites[static_cast<size_t>(random.Range(0, static_cast<int>(_sprites.size())))];
        renderer->sprite = choice.sprite;
        renderer->size = choice.size;
        if (!_dontUpdatePos) {
            const float h = choice.size.y * transform().lossyScale().y;
            Vec3 p = transform().localPosition();
            p.y += choice.pivotY * (1.0f - h);
            transform().SetLocalPosition(p);
        }
        // A number is drawn only when the flip is allowed, so changing that setting alters later
        // scenery draws.
        if (_canFlipX && random.Value() < 0.5f) renderer->flipX = !renderer->flipX;
        if (_canFlipY && random.Value() < 0.5f) renderer->flipY = !renderer->flipY;
        if (_randomSize) {
            // Multiplies the scale already set: 2 ends up between 1.5 and 2.
            const float k = random.Range(MIN_SIZE_FACTOR, 1.0f);
            const Vec3 s = transform().localScale();
            transform().SetLocalScale(Vec3(s.x * k, s.y * k, s.z * k));
        }
    }
    scene().Destroy(this);
}

}  // namespace pellora
