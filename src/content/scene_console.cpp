/*
 * Adds three commands to the console that read from or add to one World: the game time, the
 * objects under a tag, and the creation of a named template. Each handler checks its word count
 * first, the command's own name being word 0, and answers with a line of text or with an error
 * through fail(). The handlers hold the World by reference, so it must outlive the commands. Words
 * arrive with their quotes on and are stripped here; names go out quoted again.
 */
#include "content/scene_console.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "content/scene_templates.hpp"
#include "engine/console.hpp"
#include "engine/shared_fields.hpp"
#include "engine/world.hpp"

namespace tf::content {

namespace {

Console::Result fail(std::string why) {
    return {"error: " + why, true};
}

// Numbers are read the same in every locale.
bool number(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    // The whole word must be a number: "12m" stops short of the end and is refused, and so are an
    // empty word, "inf" and "nan".
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// The console keeps the quotes of a quoted word.
std::string unquoted(const std::string& s) {
    // Only the outer pair goes; backslashes inside stay. The size test keeps a lone quote mark
    // from counting as both ends.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // A name such as a"b is printed as "a\"b", so a quote inside it cannot be taken for its
        // end.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

void addSceneConsoleCommands(World& world, Console& console) {
    console.addCommand(
        "time",
        [&world](const std::vector<std::string>& a) -> Console::Result {
            if (a.size() != 1) return fail("usage: time");
            return {formatRounded(world.clock().time, 4)};
        },
        "time: game time in seconds");

    console.addCommand(
        "tagged",
        [&world](const std::vector<std::string>& a) -> Console::Result {
            if (a.size() != 2) return fail("usage: tagged <tag>");
            const std::vector<GameObject*> found = world.findAllWithTag(unquoted(a[1]));
            std::string line = std::to_string(found.size());
            for (const GameObject* o : found) line += " " + quoted(o->name());
            return {line};
        },
        "tagged <tag>: the number of shown objects with that tag, then their names");

    console.addCommand(
        "spawn",
        [&world](const std::vector<std::string>& a) -> Console::Result {
            if (a.size() != 7) return fail("usage: spawn <template> <name> <x> <y> <z> <yaw>");
            const Template t = sceneTemplate(unquoted(a[1]));
            if (!t.valid()) {
                std::string known;
                for (const std::string& n : sceneTemplateNames())
                    known += (known.empty() ? "" : " ") + n;
                return fail("unknown template '" + unquoted(a[1]) + "' (known: " + known + ")");
            }
            const std::string name = unquoted(a[2]);
            if (name.empty()) return fail("the object needs a name");
            double v[4];
            // Words 3 to 6 become x, y, z and yaw. All are read before anything is created, so a
            // bad number leaves the scene as it was.
            for (int i = 0; i < 4; ++i)
                if (!number(a[static_cast<std::size_t>(3 + i)], v[i]))
                    return fail("not a number: " + a[static_cast<std::size_t>(3 + i)]);
            GameObject* o = world.instantiate(t, {v[0], v[1], v[2]}, quatFromEuler({0, v[3], 0}));
            if (!o) return fail("template '" + t.name + "' made nothing");
            o->setName(name);
            return {"ok"};
        },
        "spawn <template> <name> <x> <y> <z> <yaw>: creates a template there under that name");
}

}  // namespace tf::content
