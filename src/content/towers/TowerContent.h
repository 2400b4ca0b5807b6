#pragma once

// The two halves of the tower content, registered together by RegisterTowerTemplates().

namespace pellora::TowerContent {

void RegisterTowers();
void RegisterProjectiles();

}  // namespace pellora::TowerContent
