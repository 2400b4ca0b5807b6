/*
 * Starts the fade-out walk of an enemy entering the trigger; objects without an EnemyController
 * are ignored.
 */
#include "enemies/EndPoint.h"

#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace pellora {

void EndPoint::OnTriggerEnter2D(Collider2D& other) {
    if (auto* enemy = other.gameObject().GetComponent<EnemyController>()) enemy->ReachEndPoint();
}

}  // namespace pellora
