#pragma once
// The boat's diesel: fades in while the boat runs shallower than its cut-off depth, fades out
// below it (where the electric motor of the hull takes over), pitch following the speed.
#include <string_view>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/component.hpp"

namespace tf {

class AudioSource;

struct DieselConstants {
    float maxVolume;
    float speedPlay;    // volume per second
    float fogOff;       // cut-off depth
    float pitchFactor;  // pitch = min(speed * factor, 1)
};

class DieselSound : public Behaviour {
  public:
    virtual const DieselConstants& constants() const = 0;
    void awake() override;
    void update() override;
    AudioSource* source() const { return sound; }
    bool fullVolume() const { return full; }

  private:
    AudioSource* sound = nullptr;
    bool mayStart = true;
    bool full = false;
};

template <class T>
class DieselScript : public ClonableComponent<T, DieselSound> {
  public:
    std::string_view className() const override { return T::kClassName; }
    bool call(std::string_view) override { return false; }
    std::vector<std::string_view> operationNames() const override { return {}; }
    const DieselConstants& constants() const override { return T::kConstants; }
};

inline constexpr DieselConstants kMinnowDiesel{0.8f, 0.1f, -0.89f, 7};
inline constexpr DieselConstants kDolphinDiesel{0.5f, 0.1f, -1.8f, 3};
inline constexpr DieselConstants kOsetrDiesel{0.9f, 0.1f, -1.8f, 4};
inline constexpr DieselConstants kCrabDiesel{1.0f, 0.1f, -1.9f, 4};

class DiezelMinnow : public DieselScript<DiezelMinnow> {
  public:
    static constexpr std::string_view kClassName = "DiezelMinnow";
    static constexpr const DieselConstants& kConstants = kMinnowDiesel;
};
class DizelDelphin : public DieselScript<DizelDelphin> {
  public:
    static constexpr std::string_view kClassName = "DizelDelphin";
    static constexpr const DieselConstants& kConstants = kDolphinDiesel;
};
class DiezelOsetr : public DieselScript<DiezelOsetr> {
  public:
    static constexpr std::string_view kClassName = "DiezelOsetr";
    static constexpr const DieselConstants& kConstants = kOsetrDiesel;
};
class DiezelKrab : public DieselScript<DiezelKrab> {
  public:
    static constexpr std::string_view kClassName = "DiezelKrab";
    static constexpr const DieselConstants& kConstants = kCrabDiesel;
};

}  // namespace tf
