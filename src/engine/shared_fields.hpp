#pragma once
// Class-level shared fields: the channels through which the game's scripts talk
// ("ButtonManager.currentDept"). Each class registers its fields once with their
// program-start values; every new world puts them back to those values. The console reads
// and sets them by their qualified name.
//
// An owning class lists its fields once, in a fields header of its own, as an X-macro of
// lines X(type, name, program-start value):
//
//   #define TF_BLACK_IMAGE_FIELDS(X) X(bool, black, false)
//   struct BlackImageFields {
//       static constexpr const char* kFieldsOwner = "BlackImage";
//       TF_BLACK_IMAGE_FIELDS(TF_DECLARE_SHARED_FIELD)
//       static void registerFields() { TF_BLACK_IMAGE_FIELDS(TF_REGISTER_SHARED_FIELD) }
//   };
//
// The behaviour derives from that struct, so inside its folder the fields read as
// `BlackImage::black`; other folders include only the fields header and read
// `BlackImageFields::black`.
#include <concepts>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math.hpp"
#include "engine/object_ref.hpp"

#define TF_DECLARE_SHARED_FIELD(type, name, initial) static inline type name = initial;
#define TF_REGISTER_SHARED_FIELD(type, name, initial) \
    ::tf::SharedFields::instance().field(kFieldsOwner, #name, &name, static_cast<type>(initial));
#define TF_ASSIGN_PROGRAM_START_VALUE(type, name, initial) name = static_cast<type>(initial);
#define TF_SKIP_SHARED_FIELD(type, name, initial)

namespace tf {

// A list of points (a route table) is a field too: the console prints its elements on one line
// separated by spaces, each point as "x,y,z".
using PointList = std::vector<Vec3>;
using FieldValue = std::variant<bool, int, float, double, std::string, Vec3, PointList>;

// Plain decimal for numbers, true/false, strings in double quotes, vectors as "x y z", a list
// of points as "x,y,z x,y,z ...".
std::string formatFieldValue(const FieldValue& v);
std::string formatNumber(double v);
std::string formatNumber(float v);
// Up to `decimals` places, trailing zeros dropped: positions and angles that went through
// rotations read 90, not 89.99999999999999.
std::string formatRounded(double v, int decimals = 6);
// Text for a JSON document.
std::string jsonFieldValue(const FieldValue& v);
std::string jsonEscape(std::string_view s);

class SharedFields {
  public:
    static SharedFields& instance();

    template <class T>
    requires std::constructible_from<FieldValue, T>
    void field(std::string className, std::string name, T* variable, T initial) {
        Entry e;
        e.className = std::move(className);
        e.name = std::move(name);
        e.get = [variable] { return FieldValue(*variable); };
        e.set = [variable](const FieldValue& v) {
            if (auto* p = std::get_if<T>(&v)) *variable = *p;
        };
        e.reset = [variable, initial] { *variable = initial; };
        e.sample = FieldValue(initial);
        e.reset();
        add(std::move(e));
    }
    // A reference to a scene object: back to `initial` with every world; the console reads
    // the name of the object (empty when there is none) and cannot set it.
    void field(std::string className, std::string name, ObjectRef* variable, ObjectRef initial);
    // A pointer to a component, valid only while its object lives: back to `initial` with
    // every world; the console reads only whether it is set, never what it points at.
    template <class C>
    void field(std::string className, std::string name, C** variable, C* initial) {
        Entry e;
        e.className = std::move(className);
        e.name = std::move(name);
        e.get = [variable] { return FieldValue(*variable != nullptr); };
        e.reset = [variable, initial] { *variable = initial; };
        e.sample = FieldValue(false);
        e.reset();
        add(std::move(e));
    }
    // A field whose value is computed (read-only unless a setter is given).
    void computed(std::string className, std::string name, std::function<FieldValue()> get,
                  std::function<void(const FieldValue&)> set = {});

    void resetAll();
    std::optional<FieldValue> get(std::string_view qualifiedName) const;
    // Parses `text` as the field's type. Returns an error message, or empty on success.
    // Real values (float, double, vectors) must be finite and within ±`bound`.
    std::string set(std::string_view qualifiedName, std::string_view text,
                    double bound = std::numeric_limits<double>::max());
    bool has(std::string_view qualifiedName) const;
    // Every field as one JSON object, grouped by class: {"Class": {"field": value}}.
    std::string json() const;
    std::vector<std::string> names() const;
    // Removes every registration (tests that register their own).
    void clear() { entries_.clear(); }

  private:
    struct Entry {
        std::string className, name;
        std::function<FieldValue()> get;
        std::function<void(const FieldValue&)> set;
        std::function<void()> reset;
        FieldValue sample;
    };
    void add(Entry e);
    const Entry* entry(std::string_view qualified) const;
    std::vector<Entry> entries_;
};

}  // namespace tf
