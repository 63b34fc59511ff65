/*
 * Keeps a registry of named class-level variables that can be read, set from text, reset and
 * dumped as JSON, together with the number and string formatting this needs. Registration stores
 * closures over each variable plus a sample value, and the sample's variant alternative later
 * tells set() how to parse its text. Lookups go through entry(), which splits a qualified name at
 * the dot and scans the list. The registry holds pointers to the variables, not copies, so each
 * variable must outlive its entry.
 */
#include "engine/shared_fields.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/game_object.hpp"

namespace tf {

namespace {

// Writes the fewest digits that read back as the same T, without an exponent. T matters: the float
// 0.1f gives "0.1", but widened to double first it would show its rounding error. The buffer is
// ample, as the largest double has 309 digits before the point.
template <class T>
std::string shortest(T v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, r.ptr);
    // Negative zero would otherwise print with its sign.
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

std::string formatNumber(double v) {
    return shortest(v);
}

std::string formatRounded(double v, int decimals) {
    if (!std::isfinite(v)) return shortest(v);
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s(buf);
    // Only text with a point may lose zeros, or 100 with no decimals would shrink to 1. With two
    // decimals 2.50 becomes 2.5, and 3.00 becomes "3." and then 3.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.0000001 rounds to -0.000000 and is stripped to -0, so this check
    // must come after the stripping.
    if (s == "-0") s = "0";
    return s;
}
std::string formatNumber(float v) {
    return shortest(v);
}

std::string formatFieldValue(const FieldValue& v) {
    // One overload per alternative of FieldValue; a type added to the variant needs one here and
    // in jsonFieldValue().
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return formatNumber(f); }
        std::string operator()(double d) const { return formatNumber(d); }
        std::string operator()(const std::string& s) const { return "\"" + jsonEscape(s) + "\""; }
        std::string operator()(const Vec3& p) const {
            return formatNumber(p.x) + " " + formatNumber(p.y) + " " + formatNumber(p.z);
        }
        std::string operator()(const PointList& list) const {
            std::string out;
            for (const Vec3& p : list) {
                if (!out.empty()) out += ' ';
                out += formatNumber(p.x) + "," + formatNumber(p.y) + "," + formatNumber(p.z);
            }
            return out;
        }
    };
    return std::visit(Visitor{}, v);
}

// Escapes the content only; the caller adds the surrounding quotes.
std::string jsonEscape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: bytes of 0x80 and above would be
                // negative, count as control characters and be escaped. As it is, UTF-8 text
                // passes through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string jsonFieldValue(const FieldValue& v) {
    // JSON has no literal for NaN or infinity, so these become null.
    auto number = [](std::string s) {
        return s == "nan" || s == "inf" || s == "-inf" ? "null" : s;
    };
    struct Visitor {
        decltype(number)& num;
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return num(formatNumber(f)); }
        std::string operator()(double d) const { return num(formatNumber(d)); }
        std::string operator()(const std::string& s) const { return "\"" + jsonEscape(s) + "\""; }
        std::string operator()(const Vec3& p) const {
            return "[" + num(formatNumber(p.x)) + "," + num(formatNumber(p.y)) + "," +
                   num(formatNumber(p.z)) + "]";
        }
        std::string operator()(const PointList& list) const {
            std::string out = "[";
            for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + (*this)(list[i]);
            return out + "]";
        }
    };
    return std::visit(Visitor{number}, v);
}

// Built on the first call, so a registration made during static initialisation finds the registry
// ready.
SharedFields& SharedFields::instance() {
    static SharedFields fields;
    return fields;
}

// Registering the same class and name again replaces the entry in its old place, so there are no
// duplicates and names() keeps its order.
void SharedFields::add(Entry e) {
    for (auto& existing : entries_)
        if (existing.className == e.className && existing.name == e.name) {
            existing = std::move(e);
            return;
        }
    entries_.push_back(std::move(e));
}

void SharedFields::field(std::string className, std::string name, ObjectRef* variable,
                         ObjectRef initial) {
    Entry e;
    e.className = std::move(className);
    e.name = std::move(name);
    // Reads the variable at call time, so the name follows whichever object it refers to now. With
    // no setter stored, set() answers that the field is read-only.
    e.get = [variable] { return FieldValue(*variable ? (*variable)->name() : std::string()); };
    e.reset = [variable, initial] { *variable = initial; };
    e.sample = FieldValue(std::string());
    e.reset();
    add(std::move(e));
}

void SharedFields::computed(std::string className, std::string name,
                            std::function<FieldValue()> get,
                            std::function<void(const FieldValue&)> set) {
    Entry e;
    e.className = std::move(className);
    e.name = std::move(name);
    // Calls the getter once during registration to learn the type, so whatever it reads must
    // already be usable. It must also keep returning that same type, since set() parses by this
    // sample.
    e.sample = get();
    e.get = std::move(get);
    e.set = std::move(set);
    // An empty std::function throws when called, so resetAll() needs this do-nothing reset.
    e.reset = [] {};
    add(std::move(e));
}

void SharedFields::resetAll() {
    for (auto& e : entries_) e.reset();
}

// Splits at the first dot, so a class name cannot contain one but a field name can. The pointer
// returned is good only until entries_ changes.
const SharedFields::Entry* SharedFields::entry(std::string_view q) const {
    auto dot = q.find('.');
    if (dot == std::string_view::npos) return nullptr;
    auto cls = q.substr(0, dot), name = q.substr(dot + 1);
    for (auto& e : entries_)
        if (e.className == cls && e.name == name) return &e;
    return nullptr;
}

bool SharedFields::has(std::string_view q) const {
    return entry(q) != nullptr;
}

std::optional<FieldValue> SharedFields::get(std::string_view q) const {
    if (auto* e = entry(q)) return e->get();
    return std::nullopt;
}

namespace {

bool parseDouble(std::string_view t, double& out) {
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    std::string s(t);
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole text must be used up, so "1.5x" fails. Words such as "inf" do parse here, and
    // set() turns them away through its range check.
    return end == s.c_str() + s.size();
}

}  // namespace

// Parses into a temporary value and calls the setter only at the end, so a failed parse leaves the
// field as it was.
std::string SharedFields::set(std::string_view q, std::string_view text, double bound) {
    auto outside = [bound](double d) { return !std::isfinite(d) || std::abs(d) > bound; };
    const Entry* e = entry(q);
    if (!e) return "no shared field " + std::string(q);
    if (!e->set) return std::string(q) + " is read-only";
    FieldValue v;
    // The case numbers are positions in the FieldValue variant; reordering its types means
    // renumbering these.
    switch (e->sample.index()) {
        case 0:  // bool
            if (text == "true" || text == "1")
                v = true;
            else if (text == "false" || text == "0")
                v = false;
            else
                return "expected true or false, got '" + std::string(text) + "'";
            break;
        case 1: {  // int
            int i = 0;
            auto r = std::from_chars(text.data(), text.data() + text.size(), i);
            // Text left over after the number is an error, as is a value too large for int.
            if (r.ec != std::errc() || r.ptr != text.data() + text.size())
                return "expected a whole number, got '" + std::string(text) + "'";
            v = i;
            break;
        }
        case 2:
        case 3: {
            double d = 0;
            if (!parseDouble(text, d)) return "expected a number, got '" + std::string(text) + "'";
            // A float field gets a second check, because 1e39 is finite as a double but not as a
            // float.
            if (outside(d) || (e->sample.index() == 2 && !std::isfinite(static_cast<float>(d))))
                return "expected a finite number within ±" + formatNumber(bound) + ", got '" +
                       std::string(text) + "'";
            if (e->sample.index() == 2)
                v = static_cast<float>(d);
            else
                v = d;
            break;
        }
        case 4: {
            std::string s(text);
            // One outer pair of quotes is optional. The size check keeps a lone quote character as
            // text.
            if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
            v = s;
            break;
        }
        case 5: {
            double x, y, z;
            std::string s(text);
            char* p = s.data();
            char* end;
            x = std::strtod(p, &end);
            // strtod leaves end at the start when it finds no number. It skips leading blanks
            // itself, so "1 2 3" is accepted, while "1,2,3" stops at the first comma.
            if (end == p) return "expected three numbers";
            p = end;
            y = std::strtod(p, &end);
            if (end == p) return "expected three numbers";
            p = end;
            z = std::strtod(p, &end);
            if (end == p) return "expected three numbers";
            while (*end == ' ' || *end == '\t') ++end;
            if (*end != '\0') return "expected three numbers";
            if (outside(x) || outside(y) || outside(z))
                return "expected three finite numbers within ±" + formatNumber(bound);
            v = Vec3(x, y, z);
            break;
        }
        case 6: {  // points "x,y,z x,y,z ..."
            PointList list;
            std::string s(text);
            std::size_t at = 0;
            // Each round takes one blank-separated word. Empty or blank text gives an empty list,
            // not an error.
            while (at < s.size()) {
                while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
                if (at == s.size()) break;
                std::size_t end = s.find_first_of(" \t", at);
                if (end == std::string::npos) end = s.size();
                const std::string word = s.substr(at, end - at);
                double c[3];
                std::size_t from = 0;
                for (int i = 0; i < 3; ++i) {
                    // The third part runs to the end of the word, so "1,2,3,4" leaves "3,4" for
                    // the last number and is refused. "1,2" fails earlier, for want of a second
                    // comma.
                    const std::size_t comma = i < 2 ? word.find(',', from) : word.size();
                    if (comma == std::string::npos ||
                        !parseDouble(std::string_view(word).substr(from, comma - from), c[i]))
                        return "expected points as x,y,z separated by spaces, got '" + word + "'";
                    from = comma + 1;
                }
                if (outside(c[0]) || outside(c[1]) || outside(c[2]))
                    return "expected points of finite numbers within ±" + formatNumber(bound);
                list.emplace_back(c[0], c[1], c[2]);
                at = end;
            }
            v = std::move(list);
            break;
        }
    }
    // v now holds the same alternative as the sample; a setter made by the field() template
    // ignores other types.
    e->set(v);
    return {};
}

std::vector<std::string> SharedFields::names() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.className + "." + e.name);
    return out;
}

std::string SharedFields::json() const {
    // The map puts classes in alphabetical order, while fields keep their registration order
    // within a class. The pointers refer into entries_, so a getter must not register fields while
    // this runs.
    std::map<std::string, std::vector<const Entry*>> byClass;
    for (auto& e : entries_) byClass[e.className].push_back(&e);
    std::string out = "{";
    bool firstClass = true;
    for (auto& [cls, list] : byClass) {
        if (!firstClass) out += ",";
        firstClass = false;
        out += "\"" + jsonEscape(cls) + "\":{";
        bool first = true;
        for (auto* e : list) {
            if (!first) out += ",";
            first = false;
            out += "\"" + jsonEscape(e->name) + "\":" + jsonFieldValue(e->get());
        }
        out += "}";
    }
    return out + "}";
}

}  // namespace tf
