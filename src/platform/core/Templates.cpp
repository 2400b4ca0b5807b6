/*
 * Keeps named build functions in one map shared by the whole process, filled by Register and
 * searched by Find.
 */
#include "platform/core/Templates.h"

#include <map>

namespace pellora {

namespace {

std::map<std::string, Template, std::less<>>& Registry() {
    // Created on first call, so registrations made during static initialisation already have a
    // map.
    static std::map<std::string, Template, std::less<>> registry;
    return registry;
}

}  // namespace

void Templates::Register(std::string name, Template build) { Registry()[std::move(name)] = std::move(build); }

const Template* Templates::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : Registry()) names.push_back(name);
    return names;
}

}  // namespace pellora
