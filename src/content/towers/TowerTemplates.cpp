/*
 * Registers the tower templates, then the projectile ones, through two calls.
 */
#include "content/towers/TowerTemplates.h"

#include "content/towers/TowerContent.h"

namespace pellora {

void RegisterTowerTemplates() {
    TowerContent::RegisterTowers();
    TowerContent::RegisterProjectiles();
}

}  // namespace pellora
