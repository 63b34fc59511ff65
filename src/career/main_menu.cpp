// The main menu: program start, the buttons, the dialogs and the fades around every change of
// screen.
#include <string>

#include "career/menu_script.hpp"
#include "career/menu_texts.hpp"
#include "career/store_keys.hpp"
#include "engine/audio.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "fx/black_image_fields.hpp"

namespace tf {

namespace {
// The screen stays black this long before the change behind it is made.
constexpr double kFadeSeconds = 5.0;
constexpr float kMenuVolume = 0.2f;
constexpr float kSeaVolume = 1.0f;
}  // namespace

void MenuScript::show(UiNode* node, bool on) {
    if (node) node->setActive(on);
}

void MenuScript::write(UiNode* node, std::string_view text) {
    if (node && node->text) node->text->text = std::string(text);
}

bool MenuScript::callOn(std::string_view className, std::string_view operation) {
    Behaviour* script = world().findScript(className);
    return script && script->call(operation);
}

void MenuScript::showFade() {
    BlackImageFields::black = false;
    if (GameObject* fade = blackScreen.get()) fade->setActive(true);
}

void MenuScript::awake() {
    premSlider = false;
    world().audio().setMasterVolume(kMenuVolume);
    show(tutorialObj, false);
    show(buttonLeft, false);
    show(buttonRight, true);
    tx = textTutorial;
    picHelp = pictures;
    rtText = textTutorial;
    rtSprite = pictures;
    imageFon = imagePicture;
    if (GameObject* c = canvas.get()) click = c->get<AudioSource>();
    changeFon();

    setTuningConstants();

    if (world().store().hasKey(career::keys::kLanguage)) {
        returningStart();
    } else {
        firstRun();
    }

    textView();
    show(panelConfMenu, false);
    show(menuPanel, true);
    show(confirmImage, false);
    // The helm's panels are built after the career's screens; the menu and the headquarters
    // must still draw above them.
    if (menuPanel && menuPanel->parent()) menuPanel->parent()->moveToFront();

    repairExp = 0.01f;
    write(verText, std::string(career::menuText(career::MenuText::VersionPrefix, lng)) + verGame);
}

void MenuScript::changeFon() {
    numImage = random().range(1, 5);
    if (!imageFon || !imageFon->image) return;
    switch (numImage) {
        case 1:
            imageFon->image->sprite = fon3;
            break;
        case 2:
            imageFon->image->sprite = fon2;
            break;
        case 3:
            imageFon->image->sprite = fon1;
            break;
        default:
            imageFon->image->sprite = fon4;
            break;
    }
}

void MenuScript::textView() {
    using career::MenuText;
    write(TextLang, career::menuText(MenuText::Language, lng));
    write(TextNewGame, career::menuText(MenuText::NewGame, lng));
    write(TextRep, career::menuText(MenuText::Continue, lng));
    write(textTraining, career::menuText(MenuText::Tutorial, lng));
    write(textZX, career::menuText(MenuText::MiniGame, lng));
    write(TextComplex, career::difficultyText(difficult, lng));
    write(TextQuit, career::menuText(MenuText::Quit, lng));
    write(TextNewGameConfirm, career::menuText(MenuText::NewGameWarning, lng));
    write(textYes, career::menuText(MenuText::ConfirmNewGame, lng));
    write(textNo, career::menuText(MenuText::RefuseNewGame, lng));
    write(exitMenuText, career::menuText(MenuText::SaveAndMenu, lng));
    write(textMenuYes, career::menuText(MenuText::Yes, lng));
    write(textMenuNo, career::menuText(MenuText::No, lng));
    write(verText, std::string(career::menuText(MenuText::VersionPrefix, lng)) + verGame);
}

void MenuScript::buttonNew() {
    sndClick();
    using career::MenuText;
    show(confirmImage, true);
    write(TextNewGameConfirm, career::menuText(MenuText::NewGameWarning, lng));
    write(textYes, career::menuText(MenuText::ConfirmNewGame, lng));
    write(textNo, career::menuText(MenuText::RefuseNewGame, lng));
}

void MenuScript::confirmNew() {
    sndClick();
    if (premNew) return;
    premNew = true;
    newGame();
    // The menu's close is scheduled before the headquarters opens, so the headquarters,
    // opening in the same moment, has the last word on the volume.
    blackScreenIm();
    callOn("OfficeButton", "pressOffice");
}

void MenuScript::noNewGame() {
    sndClick();
    show(confirmImage, false);
}

void MenuScript::buttonContinue() {
    sndClick();
    if (premCont) return;
    premCont = true;
    loadGame();
    callOn("OfficeButton", "taskOut");
    blackScreenIm();
    callOn("OfficeButton", "pressOffice");
    callOn("MapWay", "enabledSlider");
}

void MenuScript::buttonLng() {
    sndClick();
    lng = lng >= 4 || lng < 0 ? 0 : lng + 1;
    world().store().setInt(career::keys::kLanguage, lng);
    textView();
    if (tutorialObj && tutorialObj->activeSelf()) wievText();
}

void MenuScript::buttonDiff() {
    sndClick();
    difficult = difficult >= 3 || difficult < 0 ? 0 : difficult + 1;
    world().store().setInt(career::keys::kDifficulty, difficult);
    textView();
}

void MenuScript::pressZX() {
    sndClick();
    showFade();
    invoke("openZX", kFadeSeconds);
}

void MenuScript::openZX() {
    callOn("ZXScript", "onGame");
}

void MenuScript::buttonExit() {
    sndClick();
    if (!premExitGame) return;
    premExitGame = false;
    blackScreenImageExit();
}

void MenuScript::exitMenu() {
    sndClick();
    write(exitMenuText, career::menuText(career::MenuText::SaveAndMenu, lng));
    show(panelConfMenu, true);
}

void MenuScript::menuYes() {
    sndClick();
    if (premMenuYes) return;
    premMenuYes = true;
    showFade();
    saveGame();
    invoke("onMenu", kFadeSeconds);
    changeFon();
}

void MenuScript::menuNo() {
    sndClick();
    show(panelConfMenu, false);
}

void MenuScript::blackScreenIm() {
    showFade();
    invoke("offMenu", kFadeSeconds);
}

void MenuScript::offMenu() {
    show(menuPanel, false);
    show(confirmImage, false);
    premCont = false;
    premNew = false;
    world().audio().setMasterVolume(kSeaVolume);
}

void MenuScript::blackScreenImageExit() {
    showFade();
    invoke("offMenu1", kFadeSeconds);
}

void MenuScript::offMenu1() {
    quitRequested = true;
    world().quit();
}

void MenuScript::onMenu() {
    show(panelConfMenu, false);
    callOn("OfficeButton", "pressOffice");
    show(menuPanel, true);
    show(buttonCont, true);
    premMenuYes = false;
    world().audio().setMasterVolume(kMenuVolume);
}

// ---- Keyboard ----

namespace {
bool shown(const UiNode* n) {
    return n && n->activeInHierarchy();
}
}  // namespace

void MenuScript::keyEscape() {
    if (shown(tutorialObj)) return exitTutorial();
    if (shown(confirmImage)) return noNewGame();
    if (shown(panelConfMenu)) return menuNo();
    if (!shown(menuPanel)) callOn("OfficeButton", "keyEscape");
}

void MenuScript::keyEnter() {
    if (shown(tutorialObj)) return;
    if (shown(confirmImage)) return confirmNew();
    if (shown(panelConfMenu)) return menuYes();
    if (!shown(menuPanel)) callOn("OfficeButton", "keyEnter");
}

void MenuScript::keyLeft() {
    if (shown(tutorialObj)) return leftTutorial();
    if (!shown(menuPanel)) callOn("OfficeButton", "keyLeft");
}

void MenuScript::keyRight() {
    if (shown(tutorialObj)) return rightTutorial();
    if (!shown(menuPanel)) callOn("OfficeButton", "keyRight");
}

}  // namespace tf
