#include "ui/UiText.h"

#include "platform/core/GameObject.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"

namespace pellora::UiText {

std::string Localised(std::string_view key) {
    if (!Services::IsInstalled())
        return std::string(key);
    return Services::Current().GetLocalisation().Get(key);
}

GameObject* FindInChildren(GameObject& root, std::string_view name) {
    for (Transform* child : root.transform().children()) {
        GameObject& o = child->gameObject();
        if (o.name() == name && !o.IsDestroying())
            return &o;
        if (GameObject* below = FindInChildren(o, name))
            return below;
    }
    return nullptr;
}

std::string PriceText(int price) {
    return price == 0 ? std::string("Max") : std::to_string(price);
}

}  // namespace pellora::UiText
