#pragma once
// The headquarters on "ScriptObject": boat choice and placement, leaving for sea and the
// aircraft alarms that follow. Its class-level fields are the current mission, read by the
// ship scripts and the helm; they are static inline so any folder can read them without
// linking the office library.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/world.hpp"

namespace tf {

class UiNode;
struct Texture;

class OfficeButton : public Script<OfficeButton> {
  public:
    static constexpr std::string_view kClassName = "OfficeButton";
    static std::span<const Operation<OfficeButton>> operations();

    // ---- The current mission ----
    static inline int numTask = 0;         // 0 none, otherwise the mission area index + 1 (1..13)
    static inline int numArea = 0;         // index of the mission area, 0..12
    static inline float posXStart = 0.0f;  // centre of the mission area
    static inline float posZStart = 0.0f;
    static inline int targetMass = 0;     // tonnage still to sink; complete at 0 or less
    static inline float destroyX = 0.0f;  // where the last enemy ship sank
    static inline float destroyZ = 0.0f;
    static inline bool premZone = false;  // the last sinking lay inside the mission area

    // Registers the fields above with the console and the per-world reset.
    static void registerFields();

    void awake() override;
    void update() override;

    // ---- Entering and leaving ----
    void pressOffice();
    void pressButtonYakor();
    void onOfficePanel();
    void pressExitOffice();
    void offOfficePanel();
    void convoiCreate();

    // ---- The boat ----
    void pressSelectBoat();
    void setBoat();
    void saveNewPos();
    void dataLoad();
    void destrBoat();
    void selectLeft();
    void selectRight();
    void changeImageBoat();
    void pressAddBoatButton();
    void pressButtonQuest();
    void closePanelMessage();

    // ---- Keyboard, passed on by the menu when it is not in front ----
    void keyEscape();
    void keyEnter();
    void keyLeft();
    void keyRight();

    // ---- Scene references, set by content ----
    UiNode* officeObject = nullptr;  // the headquarters panel
    ObjectRef blackIm;               // the fade object
    UiNode* buttonPanel = nullptr;   // at-sea panels and weapon buttons (the helm's)
    UiNode* speedPanel = nullptr;
    UiNode* healtPanel = nullptr;
    UiNode* buttonGun = nullptr;
    UiNode* buttonMashGun = nullptr;
    UiNode* buttonTask = nullptr;
    UiNode* buttonExitOf = nullptr;
    UiNode* setBoatButton = nullptr;
    UiNode* leftRightButton = nullptr;
    UiNode* buttonLeft = nullptr;
    UiNode* buttonRight = nullptr;
    UiNode* imageBoat = nullptr;
    UiNode* textTaskGo = nullptr;
    UiNode* textAddGo = nullptr;
    UiNode* textInfoGo = nullptr;
    UiNode* textExitGo = nullptr;         // the leave button's label
    UiNode* textOfficersTitle = nullptr;  // headings of the crew's and the record's corners
    UiNode* textAwardsTitle = nullptr;
    UiNode* messagePanel = nullptr;
    UiNode* hText = nullptr;
    UiNode* mesText = nullptr;
    UiNode* panelAwards = nullptr;  // career statistics, filled by the missions
    std::vector<UiNode*> awards;    // the six awards
    ObjectRef pointCreate;
    Template prefConvoi;
    Template air1, air2;
    Template prMinnow, prDelph, prOsetr, prKrab;
    std::shared_ptr<const Texture> imMinnow, imDelph, imOsetr, imKrab;

    // Read by tests and the console.
    int boatInSelector() const { return numCurrentBoat; }
    double nextAlarmTime() const { return sumPeriod; }
    bool alarmsRunning() const { return premCreate; }

  private:
    bool callOn(std::string_view className, std::string_view operation);
    void showFade();
    void writeLabels();
    void setPicture(int boat);
    const Template& boatTemplateOf(int boat) const;
    void alarm();

    // Constants.
    float pointCrX = 23071.43f;
    float pointCrZ = 1776.689f;
    int numBoatGame = 4;
    const char* targTag1 = "Enemy";
    const char* targTag2 = "Enemy2";
    const char* targTag3 = "Air";
    const char* targTag4 = "Torpeda";
    const char* tagConvoi = "Konvoi";
    float minPeriod = 980.0f;
    float maxPeriod = 3500.0f;
    float distanceCreate = 1000.0f;

    // Working state.
    int numCurrentBoat = 0;
    std::string nameSetBoat;
    bool premExit = false;
    ObjectRef oldBoat, GoIgrok;
    bool premCreate = false;
    double period = 0, timeCreateAir = 0, sumPeriod = 0;
    int angleCreate = 0, angleWiev = 0;
    double xCreate = 0, zCreate = 0;
};

}  // namespace tf
