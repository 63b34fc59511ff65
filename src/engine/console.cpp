/*
 * Turns one typed line into an action on the running world and one line of answer. The line is
 * split into words, the first word picks a handler, and the handler checks its arguments and
 * answers with a value, ok or an error. Commands registered by the program are looked up ahead of
 * the built-in ones. The wait and frames commands step the world themselves, under a cap that
 * depends on the time scale.
 */
#include "engine/console.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/shared_fields.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"

namespace tf {

namespace {

Console::Result ok() {
    return {"ok"};
}
Console::Result fail(std::string why) {
    return {"error: " + why, true};
}

// strtod stops at the first character it cannot read, so the whole word must be used up: "5x" is
// refused. It also accepts "inf" and "nan" and turns 1e999 into infinity; isfinite refuses these,
// so callers can compare ranges without meeting a NaN.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Takes whole words only: "12.5" stops at the dot and is refused, as are a leading plus sign and a
// number too large for long long.
bool parseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One command must answer within a few seconds of wall time headless: no more physics steps
// or frames than this in one wait or frames. Headless at the port a physics step costs about
// 3.5 µs and a frame (every script's update) about 50 µs.
constexpr double kMaxStepsPerCommand = 1e6;
constexpr double kMaxFramesPerCommand = 60000;
// Time scales the game is played at: a pause, or a hundredth up to a hundredfold.
constexpr double kMinTimeScale = 0.01;
constexpr double kMaxTimeScale = 100;
// Nothing of the game lies further out than this from the origin, in any axis.
constexpr double kWorldBound = 100000;

std::string colourText(const Colour& c) {
    return formatNumber(c.r) + "," + formatNumber(c.g) + "," + formatNumber(c.b) + "," +
           formatNumber(c.a);
}

}  // namespace

// Carriage returns count as blanks, so a line from a file with CRLF endings gives the same words.
std::vector<std::string> Console::split(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Trailing blanks end here; without this test they would add an empty word.
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            // A quoted word keeps its spaces; \" and \\ escape.
            ++i;
            // The character after a backslash is taken as it is, so an escaped quote does not end
            // the word. A missing closing quote is accepted, and the word then runs to the end of
            // the line.
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                word += line[i++];
            }
            ++i;
            // The quotes are put back, so a handler can tell quoted text from bare text, and an
            // empty pair still counts as a word.
            out.push_back("\"" + word + "\"");
            continue;
        }
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            word += line[i++];
        out.push_back(word);
    }
    return out;
}

void Console::addCommand(std::string name, Command command, std::string help) {
    // A second command of the same name replaces the first.
    extra_[std::move(name)] = {std::move(command), std::move(help)};
}

Console::Result Console::execute(std::string_view commandLine) {
    Result r = run(commandLine);
    // One line per command, whatever was typed: a line break echoed back in an error (or held
    // in a value) is written as \n.
    std::string& line = r.line;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\n' || line[i] == '\r') {
            // One character becomes two, so the index also steps over the inserted letter.
            line.replace(i, 1, line[i] == '\n' ? "\\n" : "\\r");
            ++i;
        }
    }
    return r;
}

Console::Result Console::run(std::string_view commandLine) {
    auto a = split(commandLine);
    // Blank lines and comment lines succeed with an empty answer, so a script may contain both.
    if (a.empty() || a[0].starts_with("#")) return {"", false};
    const std::string& c = a[0];
    // Looked up first, so a program with a window can supply its own screenshot in place of the
    // built-in refusal below.
    if (auto it = extra_.find(c); it != extra_.end()) return it->second.run(a);
    if (c == "call") return call(a);
    if (c == "get") return get(a);
    if (c == "set") return set(a);
    if (c == "wait") return wait(a);
    if (c == "frames") return frames(a);
    if (c == "find") return find(a);
    if (c == "state") {
        if (a.size() != 1) return fail("usage: state");
        return {SharedFields::instance().json()};
    }
    if (c == "pointer") return pointer(a);
    if (c == "place") return place(a);
    if (c == "store") return store(a);
    if (c == "ui") return ui(a);
    if (c == "timescale") return timescale(a);
    if (c == "key") {
        // A key of the keyboard: the player's own keys apply, and a key being chosen takes it.
        if (a.size() != 2) return fail("usage: key <name>");
        KeyBindings& keys = world_.keys();
        // The name goes in as typed, ahead of resolve, because a key being chosen needs no binding
        // yet. The answer is ok whatever pressKeyboard returns.
        if (keys.capturing()) return keys.pressKeyboard(a[1], world_.ui()), ok();
        const std::string bound = keys.resolve(a[1]);
        // Checked apart from the press, so an unbound key and a binding whose operation is gone
        // give different errors.
        if (bound.empty() || !keys.find(bound)) return fail("no binding for key " + a[1]);
        if (!keys.press(bound, world_.ui()))
            return fail("the operation of key " + a[1] + " is gone");
        return ok();
    }
    if (c == "keyup") {
        if (a.size() != 2) return fail("usage: keyup <name>");
        const std::string bound = world_.keys().resolve(a[1]);
        if (bound.empty() || !world_.keys().findRelease(bound))
            return fail("no release binding for key " + a[1]);
        if (!world_.keys().release(bound, world_.ui()))
            return fail("the operation of key " + a[1] + " is gone");
        return ok();
    }
    if (c == "pad") {
        // pad <control> [down|up]: a gamepad's button or stick side, pressed and let go
        // unless told; pad focus: the control in the focus ring.
        if (a.size() == 2 && a[1] == "focus") {
            // Handled before the control form, which would otherwise take "focus" for a control's
            // name.
            const UiNode* f = world_.ui().focused();
            return {f ? f->name() : "none"};
        }
        if (a.size() < 2 || a.size() > 3 || (a.size() == 3 && a[2] != "down" && a[2] != "up"))
            return fail("usage: pad <control> [down|up] | pad focus");
        Gamepad& pad = world_.pad();
        const bool down = a.size() == 2 || a[2] == "down";
        if (!pad.control(a[1], down)) return fail("no gamepad control " + a[1]);
        // With neither down nor up given, the control was pressed above and is let go at once.
        if (a.size() == 2) pad.control(a[1], false);
        return ok();
    }
    if (c == "screenshot") return fail("screenshots need a window; this run is headless");
    if (c == "seed") {
        long long n = 0;
        if (a.size() != 2 || !parseInt(a[1], n)) return fail("usage: seed <n>");
        // A negative number is accepted and wraps round: -1 becomes the largest 64-bit seed.
        world_.random().seed(static_cast<std::uint64_t>(n));
        return ok();
    }
    if (c == "help") return help();
    // Only sets the flag in the result; ending the run is left to the caller.
    if (c == "quit" || c == "exit") return {"ok", false, true};
    return fail("unknown command '" + c + "' (try help)");
}

Console::Result Console::help() {
    std::string s =
        "commands: call get set wait frames find state pointer key keyup pad place store ui "
        "timescale screenshot seed quit";
    // Skips names the list already shows, such as a program's own screenshot. The spaces on both
    // sides keep a short name from matching inside a longer one, as "key" would in "keyup".
    for (auto& [name, e] : extra_)
        if (s.find(" " + name + " ") == std::string::npos) s += " " + name;
    return {s};
}

namespace {

// Cuts at the first dot, so "A.b.c" gives "A" and "b.c". With either side empty it fails and
// leaves both outputs alone.
bool splitQualified(const std::string& q, std::string& cls, std::string& member) {
    auto dot = q.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == q.size()) return false;
    cls = q.substr(0, dot);
    member = q.substr(dot + 1);
    return true;
}

}  // namespace

Console::Result Console::call(const std::vector<std::string>& a) {
    std::string cls, op;
    if (a.size() != 2 || !splitQualified(a[1], cls, op))
        return fail("usage: call <Class>.<operation>");
    Behaviour* script = world_.findScript(cls);
    if (!script) return fail("no script " + cls + " in the scene");
    // The operation runs within this call, not on a later frame, so its effects are there for the
    // next command.
    if (!script->call(op)) return fail(cls + " has no operation " + op);
    return ok();
}

Console::Result Console::get(const std::vector<std::string>& a) {
    if (a.size() != 2) return fail("usage: get <Class>.<field>");
    auto v = SharedFields::instance().get(a[1]);
    if (!v) return fail("no shared field " + a[1]);
    return {formatFieldValue(*v)};
}

Console::Result Console::set(const std::vector<std::string>& a) {
    if (a.size() < 3) return fail("usage: set <Class>.<field> <value>");
    std::string value = a[2];
    // The words are joined again with single spaces, so a run of blanks survives only inside
    // quotes.
    for (std::size_t i = 3; i < a.size(); ++i) value += " " + a[i];
    std::string err = SharedFields::instance().set(a[1], value, kWorldBound);
    if (!err.empty()) return fail(err);
    return ok();
}

Console::Result Console::wait(const std::vector<std::string>& a) {
    double s = 0;
    if (a.size() != 2 || !parseNumber(a[1], s) || s < 0) return fail("usage: wait <seconds>");
    const double scale = world_.clock().timeScale;
    // A wait of 0 is let through while paused: the limit below is then 0 as well, and 0 does not
    // exceed it.
    if (scale <= 0 && s > 0)
        return fail(
            "the game is paused (timescale 0), so game time does not pass; use frames "
            "<n> or set a timescale first");
    // With the default 0.02 s step at scale 1, the steps allow 20,000 s and the frames 1000 s, so
    // the frames decide. Above scale 20 the steps decide: at 100 the limit is 20,000 s, not
    // 100,000.
    const double dt = world_.clock().fixedDeltaTime;
    const double frame = 1.0 / 60.0;
    // Whichever runs out first: physics steps of game time, or frames of real time.
    const double most = std::min(kMaxStepsPerCommand * dt, kMaxFramesPerCommand * frame * scale);
    if (s > most)
        return fail("wait takes at most " + formatNumber(most) + " s at time scale " +
                    formatNumber(scale) + "; split it into shorter waits");
    world_.advance(s);
    return ok();
}

Console::Result Console::frames(const std::vector<std::string>& a) {
    long long n = 0;
    if (a.size() != 2 || !parseInt(a[1], n) || n < 0) return fail("usage: frames <n>");
    // At scale 1 a frame holds about 0.83 steps, counted as 1 below, so the limit is 60,000
    // frames. At scale 100 it holds about 83, which leaves about 12,000. A pause gives 0, and
    // counting that as 1 also avoids dividing by zero.
    const double stepsPerFrame =
        world_.clock().timeScale * (1.0 / 60.0) / world_.clock().fixedDeltaTime;
    const double most = std::floor(
        std::min(kMaxFramesPerCommand, kMaxStepsPerCommand / std::max(1.0, stepsPerFrame)));
    if (static_cast<double>(n) > most)
        return fail("frames takes at most " + formatNumber(most) + " at time scale " +
                    formatNumber(world_.clock().timeScale) + "; split it");
    for (long long i = 0; i < n; ++i) world_.step(1.0 / 60.0);
    return ok();
}

Console::Result Console::find(const std::vector<std::string>& a) {
    if (a.size() != 2) return fail("usage: find <path>");
    GameObject* o = world_.findIncludingHidden(a[1]);
    // A missing object is an answer here, not an error, so a script can test for it.
    if (!o) return {"absent"};
    Vec3 p = o->position();
    Vec3 e = o->eulerAngles();
    // An angle a hair under 360 reads as 0, not 360.
    auto angle = [](double a) { return formatRounded(wrapDegrees(std::round(a * 1e6) / 1e6)); };
    return {formatRounded(p.x) + " " + formatRounded(p.y) + " " + formatRounded(p.z) + " " +
            angle(e.x) + " " + angle(e.y) + " " + angle(e.z) + " " +
            (o->activeInHierarchy() ? "active" : "inactive")};
}

Console::Result Console::pointer(const std::vector<std::string>& a) {
    double x = 0, y = 0;
    if (a.size() != 4 || !parseNumber(a[2], x) || !parseNumber(a[3], y))
        return fail("usage: pointer down|drag|up <x> <y>");
    Ui& ui = world_.ui();
    if (a[1] == "down")
        ui.pointerDown({x, y});
    else if (a[1] == "drag")
        ui.pointerDrag({x, y});
    else if (a[1] == "up")
        ui.pointerUp({x, y});
    else
        return fail("usage: pointer down|drag|up <x> <y>");
    return ok();
}

Console::Result Console::place(const std::vector<std::string>& a) {
    if (a.size() != 5 && a.size() != 6) return fail("usage: place <path> <x> <y> <z> [yaw]");
    double x, y, z, yaw = 0;
    if (!parseNumber(a[2], x) || !parseNumber(a[3], y) || !parseNumber(a[4], z) ||
        (a.size() == 6 && !parseNumber(a[5], yaw)))
        return fail("usage: place <path> <x> <y> <z> [yaw] (finite numbers)");
    // The yaw is held to the same bound as the coordinates. Checking all four before the lookup
    // means a refused command moves nothing.
    for (double v : {x, y, z, yaw})
        if (std::abs(v) > kWorldBound)
            return fail("place: " + formatNumber(v) + " lies outside the world (±" +
                        formatNumber(kWorldBound) + ")");
    GameObject* o = world_.findIncludingHidden(a[1]);
    if (!o) return fail("no object " + a[1]);
    // A given yaw replaces the whole rotation, so pitch and roll become 0; without one the object
    // keeps its rotation.
    Quat q = a.size() == 6 ? quatFromEuler({0, yaw, 0}) : o->rotation();
    // An object with a body is moved through that body, so the two stay together.
    if (auto* rb = o->get<RigidBody>())
        rb->teleport({x, y, z}, q);
    else
        o->setPositionAndRotation({x, y, z}, q);
    return ok();
}

Console::Result Console::store(const std::vector<std::string>& a) {
    Store& st = world_.store();
    if (a.size() == 3 && a[1] == "get") {
        // The type is asked first because it picks both the getter and the word before the value.
        switch (st.type(a[2])) {
            case Store::Type::Int:
                return {"int " + std::to_string(st.getInt(a[2]))};
            case Store::Type::Float:
                return {"float " + formatNumber(st.getFloat(a[2]))};
            case Store::Type::Absent:
                return {"absent"};
        }
    }
    if (a.size() == 2 && a[1] == "keys") {
        std::string s;
        for (auto& k : st.keys()) s += (s.empty() ? "" : " ") + k;
        return {s};
    }
    return fail("usage: store get <key> | store keys");
}

Console::Result Console::ui(const std::vector<std::string>& a) {
    if (a.size() != 2) return fail("usage: ui <name>");
    UiNode* n = world_.ui().find(a[1]);
    if (!n) return fail("no interface element " + a[1]);
    Rect r = n->rect();
    std::string text = n->text ? n->text->text : "";
    // The text's colour comes first, then the image's; an element with neither reports opaque
    // white.
    Colour c = n->text ? n->text->colour : (n->image ? n->image->colour : Colour{1, 1, 1, 1});
    // The text is escaped so that a quote inside it cannot be read as the end of the field.
    return {std::string(n->activeInHierarchy() ? "shown" : "hidden") + " text=\"" +
            jsonEscape(text) + "\" colour=" + colourText(c) + " rect=" + formatRounded(r.x) + "," +
            formatRounded(r.y) + "," + formatRounded(r.w) + "," + formatRounded(r.h)};
}

Console::Result Console::timescale(const std::vector<std::string>& a) {
    if (a.size() == 1) return {formatNumber(world_.clock().timeScale)};
    double s = 0;
    // Zero is let past the range test as the pause: 0.005 is refused, while 0 and 0.01 are
    // accepted.
    if (a.size() != 2 || !parseNumber(a[1], s) ||
        (s != 0 && (s < kMinTimeScale || s > kMaxTimeScale)))
        return fail("usage: timescale [<scale>], 0 (pause) or 0.01 to 100");
    world_.setTimeScale(s);
    return ok();
}

}  // namespace tf
