#pragma once
// The headquarters on "ScriptObject": boat choice and placement, leaving for sea and the
// aircraft alarms that follow. Its class-level fields, the current mission, are listed in
// office/office_button_fields.hpp.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "career/career_links.hpp"
#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/world.hpp"
#include "office/missions.hpp"
#include "office/office_button_fields.hpp"
#include "player/boat_classes.hpp"

namespace tf {

class ButtonManager;
class UiNode;
struct Texture;

class OfficeButton : public Script<OfficeButton>,
                     public OfficeButtonFields,
                     public HeadquartersLink {
  public:
    static constexpr std::string_view kClassName = "OfficeButton";
    static std::span<const Operation<OfficeButton>> operations();

    // The current mission (OfficeButtonFields) is inherited: inside the office folder it
    // reads as OfficeButton::numTask.

    void awake() override;
    void update() override;

    // ---- Entering and leaving ----
    void pressOffice() override;
    void pressButtonYakor() override;
    void onOfficePanel();
    void pressExitOffice();
    void offOfficePanel();
    void convoiCreate();

    // ---- The boat ----
    void pressSelectBoat();
    void setBoat() override;
    void saveNewPos();
    void dataLoad();
    void destrBoat();
    void selectLeft();
    void selectRight();
    void changeImageBoat();
    void pressAddBoatButton();
    void pressButtonQuest();
    void closePanelMessage();

    // ---- Missions ----
    void pressTaskButton();
    void wievTargetTaxt();
    void wievTextTask();
    void taskOut() override;
    void checkTaskArea();
    void finTarget();
    void pressInfoButton();
    void closeAward();
    // A ship of the enemy sank at (x, z): the career's record, the area test and, inside the
    // area, the crew's credit and the mission's tonnage. The ship scripts call it once per ship.
    void shipSunk(office::ShipKind kind, double x, double z);
    // The same from the console, for a ship sunk at (destroyX, destroyZ).
    void sinkCargo();
    void sinkDestroyer();
    void sinkDreadnought();

    // ---- Officers ----
    void press1Faces();
    void press2Faces();
    void press3Faces();
    void press4Faces();
    void press5Faces();
    void pressOneOficer();
    void clearRamki();

    // ---- Keyboard, passed on by the menu when it is not in front ----
    void keyEscape() override;
    void keyEnter() override;
    void keyLeft() override;
    void keyRight() override;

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
    std::vector<UiNode*> awards;    // the six awards, aw1..aw6
    UiNode* textAll = nullptr;      // the record's labels and numbers
    UiNode* textWar = nullptr;
    UiNode* textSheep = nullptr;
    UiNode* textAir = nullptr;
    UiNode* numAll = nullptr;
    UiNode* numWar = nullptr;
    UiNode* numSheep = nullptr;
    UiNode* numAir = nullptr;
    UiNode* textRecordTitle = nullptr;
    UiNode* textRecordGo = nullptr;      // the button that opens the record
    std::vector<UiNode*> awardCaptions;  // under each award's place: what earns it
    // The officers: the five frames round their faces, name, rank, skill, mood, progress bar.
    std::vector<UiNode*> frames;  // ram1..ram5
    UiNode* text1 = nullptr;
    UiNode* text2 = nullptr;
    UiNode* text3 = nullptr;
    UiNode* text4 = nullptr;
    UiNode* sizeSkill = nullptr;
    ObjectRef pointCreate;
    // The sea bottom's height at a point (negative under water), from the scene's terrain;
    // empty where the scene has none, and then every place counts as open water.
    std::function<double(double x, double z)> seaBottom;
    Template prefConvoi;
    Template air1, air2;
    Template prMinnow, prDelph, prOsetr, prKrab;
    std::shared_ptr<const Texture> imMinnow, imDelph, imOsetr, imKrab;

    // ---- What the helm asks (HeadquartersLink) ----
    bool headquartersOpen() const override;

    // Read by tests and the console.
    int boatInSelector() const { return numCurrentBoat; }
    double nextAlarmTime() const { return sumPeriod; }
    bool alarmsRunning() const { return premCreate; }
    bool aircraftWaiting() const { return airDue; }
    const std::string& missionText() const { return targetText; }
    int officerShown() const { return officerOnShow; }
    // The headquarters has been asked for and opens when the fade is dark.
    bool opening() const;
    // The room's labels in the current language (written as the room opens).
    void writeLabels();

  private:
    void showFade();
    // The scripts beside the headquarters on "ScriptObject", when they are there.
    ButtonManager* helm() const;
    void click() const;  // the menu's click
    void setPicture(int boat);
    const Template& boatTemplateOf(int boat) const;
    void alarm();
    void showOfficer(int n);
    void sunkAt(office::ShipKind kind);
    void screenMessage(std::string_view text);
    // The headquarters or the menu stands over the sea.
    bool careerScreenShown() const;
    // Deep enough for a boat of this draught to float at (x, z).
    bool openWater(double x, double z, double draught) const;

    // Constants.
    float pointCrX = 23071.43f;
    float pointCrZ = 1776.689f;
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
    // An alarm came while the menu or the headquarters stood over the sea: its aircraft is
    // sent once the boat is at sea again.
    bool airDue = false;
    int angleCreate = 0, angleWiev = 0;
    double xCreate = 0, zCreate = 0;
    std::array<Vec3, office::kAreaCount> posTask{};  // the areas' centres
    std::string targetText;                          // the last mission's briefing
    int officerOnShow = 1;
};

}  // namespace tf
