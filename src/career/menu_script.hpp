#pragma once
// The career and the main menu, on "ScriptObject". Its class-level fields, the career record,
// the crew and the tuning constants, are listed in career/menu_script_fields.hpp.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "career/menu_script_fields.hpp"
#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"

namespace tf {

struct AudioClip;
class AudioSource;
class UiNode;
struct Texture;

class MenuScript : public Script<MenuScript>, public MenuScriptFields {
  public:
    static constexpr std::string_view kClassName = "MenuScript";
    static std::span<const Operation<MenuScript>> operations();

    // The career's shared fields (MenuScriptFields) are inherited: inside the career folder
    // they read as MenuScript::lng.

    // The multiplier on hits the player boat takes, for the current difficulty.
    static float difficultyMultiplier();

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
    // The reward of a completed mission: moods, progress, skill points, and a save.
    void addTask();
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
    UiNode* textLangCaption = nullptr;  // "Language" and "Difficulty" over the two toggles
    UiNode* textComplexCaption = nullptr;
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
    // How the tutorial names a key of the game: as the player has bound it (set by the scene;
    // empty: as the game binds it).
    std::function<std::string(std::string_view key, int lng)> keyWords;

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
