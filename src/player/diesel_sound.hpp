#pragma once
// The boat's diesel: fades in while the boat runs shallower than its cut-off depth, fades out
// below it (where the electric motor of the hull takes over), pitch following the speed.
#include <string_view>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/component.hpp"
#include "player/boat_classes.hpp"

namespace tf {

class AudioSource;

class DieselSound : public Behaviour {
  public:
    // The boat class whose diesel this is: its sound, and the hull's cut-off depth.
    virtual const BoatClass& definition() const = 0;
    void awake() override;
    void update() override;
    AudioSource* source() const { return sound; }
    // The boat is lost: the diesel stops at once and stays stopped.
    void silence();
    bool fullVolume() const { return full; }

  private:
    AudioSource* sound = nullptr;
    bool mayStart = true;
    bool full = false;
    bool silenced = false;
};

template <class T>
class DieselScript : public ClonableComponent<T, DieselSound> {
  public:
    std::string_view className() const override { return T::kClassName; }
    bool call(std::string_view) override { return false; }
    std::vector<std::string_view> operationNames() const override { return {}; }
    const BoatClass& definition() const override { return T::kClass; }
};

class DiezelMinnow : public DieselScript<DiezelMinnow> {
  public:
    static constexpr const BoatClass& kClass = kMinnow;
    static constexpr std::string_view kClassName = kClass.dieselScript;
};
class DizelDelphin : public DieselScript<DizelDelphin> {
  public:
    static constexpr const BoatClass& kClass = kDolphin;
    static constexpr std::string_view kClassName = kClass.dieselScript;
};
class DiezelOsetr : public DieselScript<DiezelOsetr> {
  public:
    static constexpr const BoatClass& kClass = kOsetr;
    static constexpr std::string_view kClassName = kClass.dieselScript;
};
class DiezelKrab : public DieselScript<DiezelKrab> {
  public:
    static constexpr const BoatClass& kClass = kCrab;
    static constexpr std::string_view kClassName = kClass.dieselScript;
};

}  // namespace tf
