/*
 * Looks up and builds the strings the interface shows, and finds objects by name in a hierarchy.
 * The wording helpers choose a key by count, tower kind or input device and pass it to Localised
 * or LocalisedIfAny. Both of these work without installed services: the first then returns the key
 * itself, the second nothing, which lets a caller fall back to another key.
 */
#include "ui/UiText.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "vocabulary/Languages.h"

namespace pellora::UiText {

std::string Localised(std::string_view key) {
    if (!Services::IsInstalled()) return std::string(key);
    return Services::Current().GetLocalisation().Get(key);
}

std::optional<std::string> LocalisedIfAny(std::string_view key) {
    if (!Services::IsInstalled()) return std::nullopt;
    return Services::Current().GetLocalisation().Find(key);
}

// "{0} of {1}" with "3" and "10" gives "3 of 10". The search resumes after the inserted text, so
// an argument holding its own mark cannot loop forever; a mark with a higher number inside it is
// still filled by the later argument.
std::string Format(std::string text, const std::vector<std::string>& arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + arguments[i].size()))
            text.replace(at, mark.size(), arguments[i]);
    }
    return text;
}

std::string LivesWord(int count) {
    // Without services the fallback language still picks the form, and the key of that form is
    // returned as the text.
    const std::string language = Services::IsInstalled() ? Services::Current().GetLocalisation().Language()
                                                         : std::string(Localisation::FALLBACK_LANGUAGE);
    switch (Languages::PluralOf(language, count)) {
        case Languages::PluralForm::One:
            return Localised("life_one");
        case Languages::PluralForm::Few:
            return Localised("life_few");
        default:
            return Localised("life_many");
    }
}

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx: "é" is C3
// A9, and only C3 counts.
size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string TowerKindName(TowerTypes kind) {
    switch (kind) {
        case TowerTypes::Simple:
            return Localised("tower_simple");
        case TowerTypes::Rocket:
            return Localised("tower_rocket");
        case TowerTypes::Laser:
            return Localised("tower_laser");
        case TowerTypes::Upgrade:
            return Localised("tower_upgrade");
        default:
            return std::to_string(static_cast<int32_t>(kind));
    }
}

// Depth first, each child before its own children; the root itself is not tested. An object being
// destroyed is passed over, but its children are still searched.
GameObject* FindInChildren(GameObject& root, std::string_view name) {
    for (Transform* child : root.transform().children()) {
        GameObject& o = child->gameObject();
        if (o.name() == name && !o.IsDestroying()) return &o;
        if (GameObject* below = FindInChildren(o, name)) return below;
    }
    return nullptr;
}

std::string LocalisedForPointer(std::string_view key, bool touch) {
    return touch ? Localised(key) : Localised(std::string(key) + "_click");
}

std::string LocalisedForDevice(std::string_view key, const Input& input) {
    // A key with no "_pad" entry falls through to the touch or click wording.
    if (input.gamepadConnected() && input.lastDevice() == InputDevice::Gamepad)
        if (auto pad = LocalisedIfAny(std::string(key) + "_pad")) return *pad;
    return LocalisedForPointer(key, input.pointerIsTouch());
}

std::string PriceText(int price) { return price == 0 ? std::string("Max") : std::to_string(price); }

}  // namespace pellora::UiText
