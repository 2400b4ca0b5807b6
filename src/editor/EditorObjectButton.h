#pragma once

// One button of the editor's code column: pressing it makes its code the one the editor places.
// When it starts, the label below it shows the code's name ("TowerSimple1").

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vocabulary/Enums.h"

namespace pellora {

class EditorController;

class EditorObjectButton : public Component {
public:
    // The controller the button chooses codes on.
    Ref<EditorController> Delegate;

    void SetBlockType(BlockType type) { _blockType = type; }
    BlockType GetBlockType() const { return _blockType; }

    // What the button's press is bound to.
    void Click();

protected:
    void Start() override;

private:
    BlockType _blockType = BlockType::None;
};

}  // namespace pellora
