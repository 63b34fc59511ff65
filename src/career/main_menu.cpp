// The main menu: program start, the buttons, the dialogs and the fades around every change of
// screen.
#include <string>

#include "career/career_links.hpp"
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
// Master volume while the menu is in front: set at program start and again by onMenu.
constexpr float kMenuVolume = 0.2f;
// Set by offMenu at the end of the fade, so the menu's volume holds until the screen changes.
constexpr float kSeaVolume = 1.0f;

const DelayedOperation<MenuScript> kOpenZX{"openZX"};
const DelayedOperation<MenuScript> kOnMenu{"onMenu"};
const DelayedOperation<MenuScript> kOffMenu{"offMenu"};
const DelayedOperation<MenuScript> kOffMenu1{"offMenu1"};

// The headquarters lies above the career: reached through the link it implements.
HeadquartersLink* headquarters(const World& world) {
    // Looked up afresh on every call and never kept. The result is null when the scene has no
    // headquarters, so callers test it before use.
    return world.findScript<HeadquartersLink>();
}
}  // namespace

void MenuScript::showFade() {
    // The flag is cleared before the fade object is switched on, so code that runs on activation
    // already reads false. Without a fade object the delayed changes still happen, only with
    // nothing drawn over them.
    BlackImageFields::black = false;
    if (GameObject* fade = blackScreen.get()) fade->setActive(true);
}

void MenuScript::awake() {
    premSlider = false;
    world().audio().setMasterVolume(kMenuVolume);
    UiNode::show(tutorialObj, false);
    UiNode::show(buttonLeft, false);
    UiNode::show(buttonRight, true);
    tx = textTutorial;
    picHelp = pictures;
    rtText = textTutorial;
    rtSprite = pictures;
    imageFon = imagePicture;
    if (GameObject* c = canvas.get()) click = c->get<AudioSource>();
    // Needs imageFon, which was set from imagePicture just above; with it still null no picture
    // would be chosen for the first menu.
    changeFon();

    setTuningConstants();

    // The stored language doubles as the mark of an earlier start. firstRun writes it in the same
    // transaction as the new career, so the key can't exist without a career beside it.
    if (world().store().hasKey(career::keys::kLanguage)) {
        returningStart();
    } else {
        firstRun();
    }

    // Comes after the branch above because the captions depend on lng, and the difficulty caption
    // on difficult as well.
    textView();
    UiNode::show(panelConfMenu, false);
    UiNode::show(menuPanel, true);
    UiNode::show(confirmImage, false);
    // The helm's panels are built after the career's screens; the menu and the headquarters
    // must still draw above them.
    if (menuPanel && menuPanel->parent()) menuPanel->parent()->moveToFront();

    repairExp = 0.01f;
    UiNode::write(verText,
                  std::string(career::menuText(career::MenuText::VersionPrefix, lng)) + verGame);
}

// Picks one of four backgrounds at random. The numbers don't match the names: 1 shows fon3 and 3
// shows fon1. Anything outside 1 to 3 takes the default, fon4, so no draw leaves the picture
// unset.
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

// Rewrites the menu's captions from the current lng and difficult. Nodes keep the text they were
// given, so this has to run again after either value changes.
void MenuScript::textView() {
    using career::MenuText;
    UiNode::write(TextLang, career::menuText(MenuText::Language, lng));
    UiNode::write(TextNewGame, career::menuText(MenuText::NewGame, lng));
    UiNode::write(TextRep, career::menuText(MenuText::Continue, lng));
    UiNode::write(textTraining, career::menuText(MenuText::Tutorial, lng));
    UiNode::write(textZX, career::menuText(MenuText::MiniGame, lng));
    UiNode::write(TextComplex, career::difficultyText(difficult, lng));
    UiNode::write(textLangCaption, career::menuText(MenuText::LanguageCaption, lng));
    UiNode::write(textComplexCaption, career::menuText(MenuText::DifficultyCaption, lng));
    UiNode::write(TextQuit, career::menuText(MenuText::Quit, lng));
    UiNode::write(TextNewGameConfirm, career::menuText(MenuText::NewGameWarning, lng));
    UiNode::write(textYes, career::menuText(MenuText::ConfirmNewGame, lng));
    UiNode::write(textNo, career::menuText(MenuText::RefuseNewGame, lng));
    UiNode::write(exitMenuText, career::menuText(MenuText::SaveAndMenu, lng));
    UiNode::write(textMenuYes, career::menuText(MenuText::Yes, lng));
    UiNode::write(textMenuNo, career::menuText(MenuText::No, lng));
    UiNode::write(verText, std::string(career::menuText(MenuText::VersionPrefix, lng)) + verGame);
}

// Only asks. The old career stays untouched until confirmNew runs.
void MenuScript::buttonNew() {
    sndClick();
    using career::MenuText;
    UiNode::show(confirmImage, true);
    UiNode::write(TextNewGameConfirm, career::menuText(MenuText::NewGameWarning, lng));
    UiNode::write(textYes, career::menuText(MenuText::ConfirmNewGame, lng));
    UiNode::write(textNo, career::menuText(MenuText::RefuseNewGame, lng));
}

void MenuScript::confirmNew() {
    sndClick();
    // The guard stays up until offMenu lowers it at the end of the fade, so a second press in
    // those five seconds clicks but can't reset the career again.
    if (premNew) return;
    premNew = true;
    newGame();
    // The menu's close is scheduled before the headquarters opens, so the headquarters,
    // opening in the same moment, has the last word on the volume.
    blackScreenIm();
    if (HeadquartersLink* office = headquarters(world())) office->pressOffice();
}

void MenuScript::noNewGame() {
    sndClick();
    UiNode::show(confirmImage, false);
}

void MenuScript::buttonContinue() {
    sndClick();
    if (premCont) return;
    premCont = true;
    // Must precede taskOut, which works from the mission number that loadGame puts into
    // OfficeButtonFields.
    loadGame();
    HeadquartersLink* office = headquarters(world());
    if (office) office->taskOut();
    // Scheduled before pressOffice for the same reason as in confirmNew.
    blackScreenIm();
    if (office) office->pressOffice();
    if (auto* map = world().findScript<SeaMapLink>()) map->enabledSlider();
}

void MenuScript::buttonLng() {
    sndClick();
    // Steps through 0 to 4 and wraps: 3 gives 4, 4 gives 0. A value out of range, such as -1 or 7,
    // also restarts at 0.
    lng = lng >= 4 || lng < 0 ? 0 : lng + 1;
    // Stored at once, because saveGame doesn't write the language; the difficulty below is handled
    // the same way.
    world().store().setInt(career::keys::kLanguage, lng);
    textView();
    // The tutorial's text isn't among the captions textView writes, so an open tutorial is
    // refreshed separately.
    if (tutorialObj && tutorialObj->activeSelf()) wievText();
}

void MenuScript::buttonDiff() {
    sndClick();
    // Same wrap as the language, but over 0 to 3: 2 gives 3, 3 gives 0.
    difficult = difficult >= 3 || difficult < 0 ? 0 : difficult + 1;
    world().store().setInt(career::keys::kDifficulty, difficult);
    textView();
}

void MenuScript::pressZX() {
    sndClick();
    showFade();
    // The menu panel isn't hidden here; the arcade machine opens over it when the delay ends.
    invoke(kOpenZX, kFadeSeconds);
}

void MenuScript::openZX() {
    // The arcade machine lies above the career: reached through the link it implements.
    if (ArcadeLink* arcade = world().findScript<ArcadeLink>()) arcade->onGame();
}

void MenuScript::buttonExit() {
    sndClick();
    // This guard works the other way round from premNew and premCont: true means the press is
    // still allowed. It isn't raised again on the way out, since offMenu1 ends the program.
    if (!premExitGame) return;
    premExitGame = false;
    blackScreenImageExit();
}

void MenuScript::exitMenu() {
    sndClick();
    UiNode::write(exitMenuText, career::menuText(career::MenuText::SaveAndMenu, lng));
    UiNode::show(panelConfMenu, true);
}

void MenuScript::menuYes() {
    sndClick();
    if (premMenuYes) return;
    premMenuYes = true;
    showFade();
    // The save is made at the press and not after the fade, so it holds the boat as she was when
    // the player answered.
    saveGame();
    invoke(kOnMenu, kFadeSeconds);
    // The new background is chosen now, ahead of onMenu showing the menu with it.
    changeFon();
}

void MenuScript::menuNo() {
    sndClick();
    UiNode::show(panelConfMenu, false);
}

void MenuScript::blackScreenIm() {
    showFade();
    invoke(kOffMenu, kFadeSeconds);
}

void MenuScript::offMenu() {
    UiNode::show(menuPanel, false);
    UiNode::show(confirmImage, false);
    // Both guards are lowered only here, once the menu is hidden, which makes the buttons usable
    // on the next visit.
    premCont = false;
    premNew = false;
    world().audio().setMasterVolume(kSeaVolume);
}

void MenuScript::blackScreenImageExit() {
    showFade();
    invoke(kOffMenu1, kFadeSeconds);
}

void MenuScript::offMenu1() {
    quitRequested = true;
    world().quit();
}

void MenuScript::onMenu() {
    UiNode::show(panelConfMenu, false);
    if (HeadquartersLink* office = headquarters(world())) office->pressOffice();
    UiNode::show(menuPanel, true);
    // firstRun hides the Continue button. By now menuYes has saved a career, so there is one to
    // continue.
    UiNode::show(buttonCont, true);
    premMenuYes = false;
    world().audio().setMasterVolume(kMenuVolume);
}

// ---- Keyboard ----

void MenuScript::keyEscape() {
    if (UiNode::shown(tutorialObj)) return exitTutorial();
    if (UiNode::shown(confirmImage)) return noNewGame();
    if (UiNode::shown(panelConfMenu)) return menuNo();
    if (!UiNode::shown(menuPanel))
        if (HeadquartersLink* office = headquarters(world())) office->keyEscape();
}

void MenuScript::keyEnter() {
    // The tutorial swallows Enter, so a dialog or the headquarters beneath it can't be confirmed
    // by accident.
    if (UiNode::shown(tutorialObj)) return;
    // Enter gives the agreeing answer, which here replaces the stored career. It goes through the
    // button's own method, so the repeat guard covers a held or repeated key too.
    if (UiNode::shown(confirmImage)) return confirmNew();
    if (UiNode::shown(panelConfMenu)) return menuYes();
    if (!UiNode::shown(menuPanel))
        if (HeadquartersLink* office = headquarters(world())) office->keyEnter();
}

// The arrows turn the tutorial's pages while it is open, and otherwise reach the headquarters only
// when the menu is hidden. keyRight mirrors this.
void MenuScript::keyLeft() {
    if (UiNode::shown(tutorialObj)) return leftTutorial();
    if (!UiNode::shown(menuPanel))
        if (HeadquartersLink* office = headquarters(world())) office->keyLeft();
}

void MenuScript::keyRight() {
    if (UiNode::shown(tutorialObj)) return rightTutorial();
    if (!UiNode::shown(menuPanel))
        if (HeadquartersLink* office = headquarters(world())) office->keyRight();
}

}  // namespace tf
