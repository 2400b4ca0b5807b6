#pragma once

// Templates ("prefabs") are functions that build an object tree with its components and values.
// They are registered by name ("Enemies/enemyNormal") so content can refer to them as data.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pellora {

class Scene;
class GameObject;

using Template = std::function<GameObject*(Scene&)>;

class Templates {
public:
    static void Register(std::string name, Template build);
    // The template of that name, or nullptr.
    static const Template* Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace pellora
