#pragma once

// Free cells read as places to build. The level builder builds nothing on a cell a tower may
// stand on, so without this such a cell shows the bare background, like a hole in the field.
// Once the level is built, a plot picture goes under every free cell of the grid, below the
// towers, cursors and enemies and level with the other cells. Nothing in the game's rules sees
// the plots: they are scenery.

#include <string>

#include "platform/core/Component.h"

namespace pellora {

class BuildPlots : public Component {
public:
    // Name of the scene objects holding the plots (under this component's object).
    static constexpr const char* PLOT_OBJECT = "buildPlot";
    static constexpr const char* DEFAULT_SPRITE = "cell_plot";

    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int plotCount() const { return _plots; }

    void Start() override;
    void Update() override;

private:
    // Lays the plots once the level's grid exists; false while it does not yet.
    bool TryLay();

    std::string _sprite = DEFAULT_SPRITE;
    int _sortingOrder = 0;
    bool _laid = false;
    int _plots = 0;
};

}  // namespace pellora
