#pragma once
// What the folders below the headquarters and the helm ask of them. The career lies below both
// and the helm below the headquarters, so neither may include them: the headquarters
// (`OfficeButton`), the helm (`ButtonManager`) and the arcade machine (`ZXScript`) implement
// these, and a caller finds them on the scene as world().findScript<HeadquartersLink>(),
// findScript<HelmLink>() or findScript<ArcadeLink>().
#include <string_view>

namespace tf {

class HeadquartersLink {
  public:
    static constexpr std::string_view kClassName = "OfficeButton";

    // Continuing a career puts the mission's area back from its number.
    virtual void taskOut() = 0;
    // The menu opens the headquarters, and passes its keys on while the menu is not in front.
    virtual void pressOffice() = 0;
    virtual void keyEscape() = 0;
    virtual void keyEnter() = 0;
    virtual void keyLeft() = 0;
    virtual void keyRight() = 0;
    // The helm: is the headquarters panel on screen (its keys belong to it then), and placing
    // the chosen boat at the first physics step.
    virtual bool headquartersOpen() const = 0;
    virtual void setBoat() = 0;
    // The at-sea mission panel's return to port: the click, then the headquarters opens.
    virtual void pressButtonYakor() = 0;

  protected:
    ~HeadquartersLink() = default;
};

class HelmLink {
  public:
    static constexpr std::string_view kClassName = "ButtonManager";

    // The harbour rule for the headquarters button, once a loaded position is known.
    virtual void premYakor() = 0;

  protected:
    ~HelmLink() = default;
};

class ArcadeLink {
  public:
    static constexpr std::string_view kClassName = "ZXScript";

    // The menu opens the mini-game once its fade has gone black.
    virtual void onGame() = 0;

  protected:
    ~ArcadeLink() = default;
};

}  // namespace tf
