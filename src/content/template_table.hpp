#pragma once
// What the folders' scene templates are built with: a table of names and the functions that
// build them (the lookup by name and the list of names are made from it), and child objects.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace tf::content {

using TemplateBuild = GameObject& (*)(World&);

struct TemplateEntry {
    std::string_view name;
    TemplateBuild build;
};

// The template called `name`, or an empty one if the table has none of that name.
template <std::size_t N>
Template templateFrom(const std::array<TemplateEntry, N>& table, std::string_view name) {
    for (const TemplateEntry& e : table) {
        if (e.name != name) continue;
        Template t;
        t.name = std::string(e.name);
        t.build = [build = e.build](World& w) -> GameObject& { return build(w); };
        return t;
    }
    return {};
}

template <std::size_t N>
constexpr std::array<std::string_view, N> templateNames(const std::array<TemplateEntry, N>& table) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = table[i].name;
    return names;
}

// A child of `parent` at a local position and turn.
inline GameObject& child(World& w, GameObject& parent, const std::string& name, const Vec3& local,
                         const Vec3& euler = Vec3(0)) {
    GameObject& o = w.create(name, &parent);
    o.setLocalPosition(local);
    o.setLocalEulerAngles(euler);
    return o;
}

}  // namespace tf::content
