/*
 * Turns the first tap on the item into one ItemCollected call, then destroys the object; the flag
 * is set first, so a repeated tap stops at the guard.
 */
#include "towers/DropItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace pellora {

void DropItem::OnWorldPointerDown() {
    if (_collected || IsDestroying()) return;
    _collected = true;
    Log::Debug("Item! Clicked");
    if (IDropItemDelegate* delegate = Delegate.Get()) delegate->ItemCollected();
    scene().Destroy(&gameObject());
}

}  // namespace pellora
