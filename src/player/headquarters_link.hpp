#pragma once
// What the helm asks of the headquarters, which sits above the player folder: the headquarters
// (`OfficeButton`) implements this, and the helm finds it on the scene as
// world().findScript<HeadquartersLink>(), with no include of the office folder.
#include <string_view>

namespace tf {

class HeadquartersLink {
  public:
    static constexpr std::string_view kClassName = "OfficeButton";

    // The headquarters panel is on screen (the helm's keys belong to it then).
    virtual bool headquartersOpen() const = 0;

  protected:
    ~HeadquartersLink() = default;
};

}  // namespace tf
