#pragma once
// A temporary object (a convoy's marker on the sea) that removes itself after a lifetime drawn
// at its creation. The lifetime is stretched by the time scale in force when it is checked, so
// a marker dropped under accelerated time stays on the chart about as long in real time.
#include <string_view>

#include "engine/behaviour.hpp"

namespace tf {

class DeleteLable : public Script<DeleteLable> {
  public:
    static constexpr std::string_view kClassName = "deleteLable";

    void awake() override;
    void update() override;

    float timeMin = 15, timeMax = 27;  // lifetime bounds, seconds

    double createdAt() const { return timeStart; }
    float lifetime() const { return timeLive; }

  private:
    double timeStart = 0;
    float timeLive = 0;
};

}  // namespace tf
