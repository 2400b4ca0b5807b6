/*
 * Builds the two lines of text that go under the selected tower's figures. For looks the tower up
 * in the registry by its address, asks UpgradePreview about the cell it was found on, and passes
 * plain numbers to Shooter or Upgrade. Those two pick the wording for none, one or many and fill
 * in the numbers, so they need neither a tower nor a registry.
 */
#include "game/TowerNote.h"

#include "game/UpgradePreview.h"
#include "towers/TowerController.h"
#include "towers/TowerPrices.h"
#include "towers/TowersKeeper.h"
#include "ui/SelectedTowerPanel.h"
#include "ui/UiText.h"

namespace pellora {

std::string TowerNote::Shooter(int32_t level, int32_t upgradeTowersBeside, float range) {
    std::string first;
    if (upgradeTowersBeside <= 0)
        first = UiText::Format(UiText::Localised("note_level_none"), {std::to_string(level)});
    else if (upgradeTowersBeside == 1)
        first = UiText::Format(UiText::Localised("note_level_one"), {std::to_string(level)});
    else
        first = UiText::Format(UiText::Localised("note_level_many"),
                               {std::to_string(level), std::to_string(upgradeTowersBeside)});
    return first + "\n" +
           UiText::Format(UiText::Localised("note_range"), {SelectedTowerPanel::FormatGeneral(range)});
}

// sellAfter goes into the text only when upgradePrice is above 0; with -1, for example, the second
// line is the fixed note_own_level text.
std::string TowerNote::Upgrade(int32_t towersRaised, int32_t upgradePrice, int32_t sellAfter) {
    const std::string first =
        towersRaised > 1    ? UiText::Format(UiText::Localised("note_gives"), {std::to_string(towersRaised)})
        : towersRaised == 1 ? UiText::Localised("note_gives_one")
                            : UiText::Localised("note_gives_none");
    const std::string second =
        upgradePrice > 0 ? UiText::Format(UiText::Localised("note_own_upgrade"), {std::to_string(sellAfter)})
                         : UiText::Localised("note_own_level");
    return first + "\n" + second;
}

std::string TowerNote::For(const TowerController& tower, const TowersKeeper& keeper,
                           const TowerPrices& prices, int32_t upgradePrice) {
    // x holds the row and y the column; a negative x means not found yet. The break leaves just
    // the inner loop, and the cell.x test then ends the outer one.
    Vec2Int cell{-1, -1};
    for (int32_t row = 0; row < keeper.Rows() && cell.x < 0; ++row)
        for (int32_t column = 0; column < keeper.Columns(); ++column)
            if (keeper.GetTower({row, column}) == &tower) {
                cell = {row, column};
                break;
            }
    if (cell.x < 0) return {};
    const TowerTypes kind = tower.GetTowerType();
    if (kind == TowerTypes::Upgrade) {
        const int32_t raised = static_cast<int32_t>(UpgradePreview::RaisedBy(keeper, cell).size());
        // Priced one level up, because the note tells what the tower would sell for after the
        // upgrade: a level 1 tower is priced as level 2.
        return Upgrade(raised, upgradePrice, prices.GetSellPrice(kind, tower.GetLevel() + 1));
    }
    // LevelAt less 1 is taken as the number of Upgrade towers beside the cell: 3 gives 2 and the
    // "many" wording, 1 gives 0 and the "none" wording.
    return Shooter(tower.GetLevel(), UpgradePreview::LevelAt(keeper, cell) - 1, tower.GetRange());
}

}  // namespace pellora
