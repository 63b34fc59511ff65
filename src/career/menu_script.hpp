#pragma once
// The career and the main menu, on "ScriptObject". Its class-level fields are the career record,
// the crew and the tuning constants every other script reads by name; they are static inline
// so any folder can read them without linking the career library.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"

namespace tf {

class AudioClip;
class AudioSource;
class UiNode;
struct Texture;

class MenuScript : public Script<MenuScript> {
  public:
    static constexpr std::string_view kClassName = "MenuScript";
    static std::span<const Operation<MenuScript>> operations();

    // ---- Language, difficulty and boat ----
    static inline int lng = 0;            // 0 English, 1 Russian, 2 Portuguese, 3 French, 4 Italian
    static inline int difficult = 0;      // 0 easy .. 3 harder
    static inline int numPlayerBoat = 0;  // 1 Minnow, 2 Dolphin, 3 Osetr, 4 Crab
    static inline bool newGamePlay = false;  // a new career waits for its first boat placement
    static inline float XposPlayer = 0.0f;   // boat position as last loaded
    static inline float ZposPlayer = 0.0f;
    static inline float YposPlayer = 0.0f;  // boat heading as last loaded, degrees
    static inline int numTorp = 0;          // loaded supplies, applied by the headquarters
    static inline int numGun = 0;
    static inline int numMashGun = 0;
    static inline int numMine = 0;
    static inline float electric = 0.0f;  // loaded battery level, 0..100
    static inline int numTaskGame = 0;    // copy of the mission number
    static inline int tonnTask = 0;       // loaded remaining tonnage of the mission

    // ---- Career record ----
    static inline int allTonn = 0;
    static inline int warSheepDemage = 0;
    static inline int sheepDemage = 0;
    static inline int airDemage = 0;

    // ---- Officers: skill 0..maxSkill, progress 0..100, mood 0..100 ----
    static inline int skill_chief_engineer = 0;  // 1 senior officer
    static inline float exp_cheefPr = 0.0f;
    static inline float exp_cheefMd = 0.0f;
    static inline int skill_boatswain = 0;  // 2 senior boatswain
    static inline float exp_boatswainPr = 0.0f;
    static inline float exp_boatswainMd = 0.0f;
    static inline int skill_mine_officer = 0;  // 3 mine conductor
    static inline float exp_minePr = 0.0f;
    static inline float exp_mineMd = 0.0f;
    static inline int skill_pilot = 0;  // 4 steering conductor
    static inline float exp_pilotPr = 0.0f;
    static inline float exp_pilotMd = 0.0f;
    static inline int skill_motor_officer = 0;  // 5 machine keeper
    static inline float exp_motorPr = 0.0f;
    static inline float exp_motorMd = 0.0f;

    // ---- Tuning constants (set again by the creation step; never read from the store) ----
    static inline float demageFromTorp = 2500.0f;
    static inline float deltaTorp = 850.0f;
    static inline float demageFromShell = 40.0f;
    static inline float deltaShell = 10.0f;
    static inline float demageFromMahGun = 9.0f;
    static inline float deltaMashGun = 2.0f;
    static inline float demageFromBomb = 800.0f;
    static inline float deltaBomb = 210.0f;
    static inline float demagePulAir = 10.0f;
    static inline float easyDemage = 0.8f;
    static inline float normDemage = 1.0f;
    static inline float hardDemage = 1.8f;
    static inline float harderDemage = 3.5f;
    static inline float vstMode = 1.0f;
    static inline float timeReloadTorp = 80.0f;
    static inline float timeGun = 10.0f;
    static inline float wayExp = 200.0f;
    static inline float wayExpSk = 0.05f;
    static inline float plusExpSheep = 1.0f;
    static inline float plusExpAir = 0.5f;
    static inline int maxSkill = 10;

    // ---- Convoy bookkeeping ----
    static inline int numberBoatConvoi = 0;
    static inline bool premSlider = false;  // no convoy ship left: time acceleration stays free

    // The multiplier on hits the player boat takes, for the current difficulty.
    static float difficultyMultiplier();

    // Registers the fields above with the console and the per-world reset.
    static void registerFields();

    // Set when the player quits from the menu, after the fade; the program's loop ends on it.
    static inline bool quitRequested = false;

    // ---- Operations called by other scripts ----
    void demageSheep();
    void demageWarSheep();
    void demageAir();
    void addWarNstr();
    void minWarNstr();
    void addOficer();
    void plusMineOff();
    void plusCheefEng();
    void plusBoatsman();
    void endConvoi();
    void sndClick();
    void saveGame();
    void loadGame();
    void newGame();

    // ---- Menu buttons ----
    void buttonNew();
    void confirmNew();
    void noNewGame();
    void buttonContinue();
    void buttonLng();
    void buttonDiff();
    void pressTutorial();
    void leftTutorial();
    void rightTutorial();
    void exitTutorial();
    void pressZX();
    void buttonExit();
    void exitMenu();
    void menuYes();
    void menuNo();
    // Keyboard: Esc backs out, Enter confirms, the arrows turn the tutorial pages. Outside
    // the menu they go on to the headquarters.
    void keyEscape();
    void keyEnter();
    void keyLeft();
    void keyRight();

    // ---- Timed steps ----
    void blackScreenIm();
    void offMenu();
    void blackScreenImageExit();
    void offMenu1();
    void onMenu();
    void openZX();
    void changeFon();
    void textView();
    void buttonLR();
    void wievText();

    void awake() override;

    // ---- Scene references, set by content ----
    ObjectRef canvas;  // carries the click's sound source
    std::shared_ptr<const AudioClip> soundClick;
    ObjectRef blackScreen;  // the fade object
    UiNode* menuPanel = nullptr;
    UiNode* imagePicture = nullptr;  // the background
    std::shared_ptr<const Texture> fon1, fon2, fon3, fon4;
    UiNode* verText = nullptr;
    UiNode* buttonCont = nullptr;
    UiNode* confirmImage = nullptr;
    UiNode* TextNewGameConfirm = nullptr;
    UiNode* textNo = nullptr;
    UiNode* textYes = nullptr;
    UiNode* panelConfMenu = nullptr;
    UiNode* exitMenuText = nullptr;
    UiNode* textMenuYes = nullptr;  // the question's answers
    UiNode* textMenuNo = nullptr;
    UiNode* TextLang = nullptr;
    UiNode* TextNewGame = nullptr;
    UiNode* TextRep = nullptr;
    UiNode* TextComplex = nullptr;
    UiNode* TextQuit = nullptr;
    UiNode* textTraining = nullptr;
    UiNode* textZX = nullptr;
    UiNode* tutorialObj = nullptr;
    UiNode* page = nullptr;
    UiNode* textTutorial = nullptr;
    UiNode* pictures = nullptr;
    UiNode* buttonLeft = nullptr;
    UiNode* buttonRight = nullptr;
    std::shared_ptr<const Texture> button1, button2, button3, empty, moveDrag, movePoint;

    // Per-instance working values.
    float repairExp = 0.01f;
    float add = 0.0f;
    float nstr1 = 0.0f, nstr2 = 0.0f, nstr3 = 0.0f, nstr4 = 0.0f, nstr5 = 0.0f;

    // Read by tests and the console.
    int currentPageShown() const { return currentPage; }
    int backgroundShown() const { return numImage; }

  private:
    void firstRun();
    void returningStart();
    void showFade();
    bool callOn(std::string_view className, std::string_view operation);
    static void show(UiNode* node, bool on);
    static void write(UiNode* node, std::string_view text);

    int numImage = 0;
    std::string verGame = "1.8";
    bool premCont = false;
    bool premNew = false;
    bool premMenuYes = false;
    bool premExitGame = true;
    AudioSource* click = nullptr;
    int numPage = 13;
    int currentPage = 1;
    UiNode* tx = nullptr;
    UiNode* picHelp = nullptr;
    UiNode* rtSprite = nullptr;
    UiNode* rtText = nullptr;
    UiNode* imageFon = nullptr;
};

}  // namespace tf
