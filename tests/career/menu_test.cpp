// The main menu as the player uses it: cycles, tutorial, dialogs and the guards against a
// second press during a fade.
#include <gtest/gtest.h>

#include "career/menu_texts.hpp"
#include "career_fixture.hpp"
#include "fx/black_image.hpp"

namespace tf {
namespace {

// Drives the running game's main menu with text commands for calls, key presses and waits, then
// reads the outcome from the store, the interface nodes and the static fields of MenuScript.
// Several tests press a button, plant a marker value in one of those fields, press again during
// the fade and look whether the marker survived. Waits ending just before and just after five
// seconds pin down when the delayed step happens. The order of commands and direct assignments is
// therefore part of what is checked.
class MenuTest : public testing_career::CareerTest {
  protected:
    // The locale member is built with the fixture, and gtest calls SetUp after construction, so
    // the locale scope is already in place when the game starts.
    void SetUp() override { start(); }
    testing_career::LocaleScope locale{"C", nullptr, nullptr};
};

TEST_F(MenuTest, LanguageCyclesThroughFiveAndIsStored) {
    // Indexed by the language number stored under "Ling". The game starts at 0, so press 1 gives 1
    // (РУССКИЙ) and press 5 gives 5 % 5 = 0, ENGLISH again.
    const char* labels[] = {"ENGLISH", "РУССКИЙ", "PORTUGUESE", "FRENCH", "ITALIAN"};
    for (int press = 1; press <= 5; ++press) {
        run("call MenuScript.buttonLng");
        // Read straight after the press, with no save in between: the choice must reach the store
        // at once.
        EXPECT_EQ(store->getInt("Ling"), press % 5);
        EXPECT_EQ(text("TextLang"), labels[press % 5]);
    }
    EXPECT_EQ(text("TextQuit"), "QUIT");
}

TEST_F(MenuTest, TheTwoTogglesSayWhatTheyChangeInEveryLanguage) {
    const char* language[] = {"Language", "Язык", "Idioma", "Langue", "Lingua"};
    const char* difficulty[] = {"Difficulty", "Сложность", "Dificuldade", "Difficulté",
                                "Difficoltà"};
    for (int press = 0; press < 5; ++press) {
        // Taken before the press, so the captions are compared with the language now in force; the
        // first round covers the starting language before any press.
        const int lng = MenuScript::lng;
        EXPECT_EQ(text("textLangCaption"), language[lng]);
        EXPECT_EQ(text("textComplexCaption"), difficulty[lng]);
        run("call MenuScript.buttonLng");
    }
}

// The column closes up over a hidden continue button and opens again for it, evenly spaced
// either way and never with two buttons on one another.
TEST_F(MenuTest, NoGapWhereTheHiddenContinueButtonWouldBe) {
    // Listed from top to bottom. The y axis points up, so the centres come out in falling order
    // and each difference below is positive.
    const char* rows[] = {"buttonNewGame", "buttonCont",     "buttonTraining", "buttonLang",
                          "buttonComplex", "buttonSettings", "buttonQuit"};
    // A frame has to pass before the rectangles are read, so that a button just switched on or off
    // is counted in the layout.
    auto centres = [&] {
        run("frames 1");
        std::vector<double> ys;
        for (const char* r : rows)
            if (shown(r)) ys.push_back(ui(r).rect().y + ui(r).rect().h / 2);
        return ys;
    };
    // ASSERT_EQ leaves only this lambda, not the test, but that is enough to keep front() and
    // back() from being called on an empty list.
    auto expectEvenColumn = [&](const std::vector<double>& ys, std::size_t count) {
        ASSERT_EQ(ys.size(), count);
        const Rect column = ui("menuColumn").rect();
        // A pitch of 72 puts the outer centres 5 * 72 = 360 apart with six buttons and 6 * 72 =
        // 432 with seven.
        for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i - 1] - ys[i], 72, 1e-6);
        // The same margin above the first and below the last.
        EXPECT_NEAR(column.y + column.h - ys.front(), ys.back() - column.y, 1e-6);
    };
    EXPECT_FALSE(shown("buttonCont")) << "a first run has no career to continue";
    expectEvenColumn(centres(), 6);
    ui("buttonCont").setActive(true);  // as once a career exists
    expectEvenColumn(centres(), 7);
}

TEST_F(MenuTest, DifficultyWrapsAfterHarder) {
    const char* labels[] = {"EASY", "MID", "HARD", "HARDER"};
    for (int press = 1; press <= 4; ++press) {
        run("call MenuScript.buttonDiff");
        // Four levels, 0 to 3: the fourth press gives 4 % 4 = 0, so the label returns to EASY.
        EXPECT_EQ(store->getInt("diff"), press % 4);
        EXPECT_EQ(text("TextComplex"), labels[press % 4]);
    }
    // The loop has ended back at 0, so the hardest level is set directly to check its multiplier.
    MenuScript::difficult = 3;
    EXPECT_FLOAT_EQ(MenuScript::difficultyMultiplier(), 3.5f);
}

TEST_F(MenuTest, TutorialArrowsLayoutsAndPageMemory) {
    run("call MenuScript.pressTutorial");
    EXPECT_TRUE(shown("tutorialObj"));
    EXPECT_EQ(text("page"), "1");
    EXPECT_FALSE(
        shown("careerScreens/menuPanel/tutorialObj/tutorialPanel/tutorialPanelInner/buttonLeft"));
    EXPECT_TRUE(
        shown("careerScreens/menuPanel/tutorialObj/tutorialPanel/tutorialPanelInner/buttonRight"));
    run("call MenuScript.leftTutorial");  // nothing before page 1
    EXPECT_EQ(menu().currentPageShown(), 1);
    // Fourteen presses from page 1 would reach 15; the count must stop at the last page, 13, where
    // the right arrow disappears.
    for (int i = 0; i < 14; ++i) run("call MenuScript.keyRight");
    EXPECT_EQ(menu().currentPageShown(), 13);
    EXPECT_TRUE(
        shown("careerScreens/menuPanel/tutorialObj/tutorialPanel/tutorialPanelInner/buttonLeft"));
    EXPECT_FALSE(
        shown("careerScreens/menuPanel/tutorialObj/tutorialPanel/tutorialPanelInner/buttonRight"));
    // 13 - 6 = 7, a middle page, so reopening at 7 cannot be mistaken for a reset to the first
    // page or a stop at the last.
    for (int i = 0; i < 6; ++i) run("call MenuScript.leftTutorial");
    EXPECT_EQ(text("page"), "7");
    EXPECT_EQ(text("textTutorial"), "The mission area is indicated by a red circle on the map.");
    run("key Escape");
    EXPECT_FALSE(shown("tutorialObj"));
    run("call MenuScript.pressTutorial");
    EXPECT_EQ(text("page"), "7");

    // Page 3 lists the buttons beside their picture; page 9 has the wider picture box.
    for (int i = 0; i < 4; ++i) run("call MenuScript.leftTutorial");
    // Four pages back from 7 is page 3.
    UiNode& t = ui("textTutorial");
    EXPECT_EQ(t.anchoredPosition, Vec2(70, 27));
    EXPECT_EQ(t.text->align, TextAlign::MiddleLeft);
    EXPECT_EQ(ui("pictures").image->sprite, menu().button1);
    // Six pages on from 3 is page 9.
    for (int i = 0; i < 6; ++i) run("call MenuScript.rightTutorial");
    EXPECT_EQ(ui("pictures").sizeDelta, Vec2(500, 270));
    EXPECT_EQ(ui("pictures").image->sprite, menu().movePoint);
}

// The tutorial's first page lists the keys at sea; each hint names a key as the game binds it
// (the key's operation is the one the hint describes), in every language.
TEST_F(MenuTest, TheTutorialsKeyHintsAreTheKeysAsBound) {
    // className and operation are null together: the check below builds strings from both once
    // className is set, and a string cannot be built from a null pointer.
    struct Hint {
        const char* key;
        // nullptr: the key is shared with the map or the arcade, which pass it on elsewhere
        const char* className;
        const char* operation;
        // One wording per language, in the order of the language numbers 0 to 4.
        const char* words[5];
    };
    // The range 1-6 is looked up at both ends, R/F and F1-F4 by their first key. Adding a key to
    // the tutorial's hints calls for a row here.
    const Hint hints[] = {
        {"1", "ButtonManager", "telegraph1", {"1-6", "1-6", "1-6", "1-6", "1-6"}},
        {"6", "ButtonManager", "telegraph6", {"1-6", "1-6", "1-6", "1-6", "1-6"}},
        {"W",
         nullptr,
         nullptr,
         {"W/S telegraph", "W/S телеграф", "W/S telégrafo", "W/S transmetteur", "W/S telegrafo"}},
        {"A",
         nullptr,
         nullptr,
         {"A/D wheel", "A/D штурвал", "A/D leme", "A/D barre", "A/D timone"}},
        {"Q",
         "ButtonManager",
         "targetDept0",
         {"Q surface", "Q всплыть", "Q emergir", "Q surface", "Q emersione"}},
        {"E",
         "ButtonManager",
         "targetDeptP",
         {"E periscope", "E перископная", "E cota", "E immersion", "E quota"}},
        {"R", "ButtonManager", "diveDeeper", {"R/F", "R/F", "R/F", "R/F", "R/F"}},
        {"F1", "ButtonManager", "buttonAroundCam", {"F1-F4", "F1-F4", "F1-F4", "F1-F4", "F1-F4"}},
        {"B",
         "ButtonManager",
         "keyBinoculars",
         {"B binoculars", "B бинокль", "B binóculo", "B jumelles", "B binocolo"}},
        {"I",
         "ButtonManager",
         "toggleInfoTask",
         {"I mission", "I задание", "I missão", "I mission", "I missione"}},
        {"M", "MapWay", "toggleMap", {"M map", "M карта", "M mapa", "M carte", "M mappa"}},
        {"P",
         "ButtonManager",
         "togglePause",
         {"P or Esc pause", "P или Esc пауза", "P ou Esc pausa", "P ou Échap pause",
          "P o Esc pausa"}},
        {"T",
         "ButtonManager",
         "fireTorpeda",
         {"T torpedo", "T торпеда", "T torpedo", "T torpille", "T siluro"}},
        {"L", "ButtonManager", "mineSet", {"L mine", "L мина", "L mina", "L mine", "L mina"}},
        {"G",
         "ButtonManager",
         "pressGunButton",
         {"G deck gun", "G орудие", "G canhão", "G canon", "G cannone"}},
        {"H",
         "ButtonManager",
         "pressMashGunButton",
         {"H machine gun", "H пулемёт", "H metralhadora", "H mitrailleuse", "H mitragliatrice"}},
        {"Space",
         nullptr,
         nullptr,
         {"Space fire", "Пробел огонь", "Espaço fogo", "Espace feu", "Spazio fuoco"}},
    };
    for (const Hint& h : hints) {
        const OperationBinding* b = world->keys().find(h.key);
        // Stops the whole test at an unbound key, because the binding is dereferenced next.
        ASSERT_NE(b, nullptr) << h.key << " is not bound";
        if (h.className) {
            EXPECT_EQ(b->className + "." + b->operation,
                      std::string(h.className) + "." + h.operation)
                << h.key << " does something else than its hint says";
        } else {
            // For a shared key it is enough that something is bound; which operation gets it is
            // not checked.
            EXPECT_FALSE(b->empty()) << h.key;
        }
        // The wording must occur in the page 1 text exactly as written, spaces and accents
        // included.
        for (int lng = 0; lng < 5; ++lng)
            EXPECT_NE(std::string(career::tutorialText(1, lng)).find(h.words[lng]),
                      std::string::npos)
                << "language " << lng << " does not say \"" << h.words[lng] << "\"";
    }
}

TEST_F(MenuTest, NewGameConfirmationOpensTheHeadquartersOnce) {
    run("call MenuScript.buttonNew");
    EXPECT_TRUE(shown("confirmImage"));
    EXPECT_EQ(text("TextNewGameConfirm"), "Starting a new game you will lose all saved progress.");
    run("key Escape");
    EXPECT_FALSE(shown("confirmImage"));
    run("call MenuScript.buttonNew");
    run("key Return");
    // 5 is a marker: if the second confirm ran the reset, the value would change.
    MenuScript::allTonn = 5;  // a second confirm during the fade must not reset again
    run("call MenuScript.confirmNew");
    EXPECT_EQ(MenuScript::allTonn, 5);
    EXPECT_TRUE(ui("blackScreen").activeSelf());
    run("wait 5.1");
    EXPECT_FALSE(shown("menuPanel"));
    EXPECT_TRUE(shown("officeObject"));
    EXPECT_EQ(world->audio().masterVolume(), 0.2f);
}

TEST_F(MenuTest, ContinueLoadsOnceAndTheMenuClosesAfterTheFade) {
    // Written straight to the store, so the 7500 found in the field afterwards can only have come
    // from loading. It is there right after the press, before the fade ends.
    store->setInt("allTonnSh", 7500);
    run("call MenuScript.buttonContinue");
    EXPECT_EQ(MenuScript::allTonn, 7500);
    MenuScript::allTonn = 1;
    run("call MenuScript.buttonContinue");
    EXPECT_EQ(MenuScript::allTonn, 1);
    // 4.9 s and then 5.1 s after the first press: the menu closes between the two.
    run("wait 4.9");
    EXPECT_TRUE(shown("menuPanel"));
    run("wait 0.2");
    EXPECT_FALSE(shown("menuPanel"));
}

TEST_F(MenuTest, SaveAndGoToMenuSavesOnceBeforeTheMenuReturns) {
    run("call MenuScript.exitMenu");
    EXPECT_TRUE(shown("panelConfMenu"));
    EXPECT_EQ(text("exitMenuText"), "Do you want to save the game and go to the menu?");
    run("call MenuScript.menuNo");
    EXPECT_FALSE(shown("panelConfMenu"));
    run("call MenuScript.exitMenu");
    MenuScript::allTonn = 3800;
    run("call MenuScript.menuYes");
    EXPECT_EQ(store->getInt("allTonnSh"), 3800);  // written before the menu reappears
    // A second save would put 1800 over the stored 3800, so the unchanged 3800 shows that the
    // repeated answer was ignored.
    MenuScript::allTonn = 1800;
    run("call MenuScript.menuYes");
    EXPECT_EQ(store->getInt("allTonnSh"), 3800);
    run("wait 5.1");
    EXPECT_TRUE(shown("menuPanel"));
    EXPECT_TRUE(shown("buttonCont"));
    EXPECT_FALSE(shown("panelConfMenu"));
    // Reopened, the question may be answered again.
    run("call MenuScript.exitMenu");
    // The field still holds 1800 from above, so finding it in the store proves that this answer
    // saved.
    run("call MenuScript.menuYes");
    EXPECT_EQ(store->getInt("allTonnSh"), 1800);
}

TEST_F(MenuTest, QuitPressedTwiceQuitsOnceAfterTheFadeAndSavesNothing) {
    run("frames 3");  // the boat placed behind the menu has written the berth
    // Taken after the berth is written; otherwise that write would look like something saved by
    // quitting.
    const auto keysBefore = store->keys();
    MenuScript::allTonn = 123;
    run("call MenuScript.buttonExit");
    run("wait 2");
    // Two seconds after the first press. The checks at 4.9 s and 5.1 s show the quit timed from
    // the first press; a quit timed from this one would come at about 7 s.
    run("call MenuScript.buttonExit");
    run("wait 2.9");
    EXPECT_FALSE(MenuScript::quitRequested);
    run("wait 0.2");
    EXPECT_TRUE(MenuScript::quitRequested);
    // Cleared so that a second quit could be seen: the next wait runs to 8.1 s, past the 7 s at
    // which it would fall due.
    MenuScript::quitRequested = false;
    run("wait 3");
    EXPECT_FALSE(MenuScript::quitRequested);  // the second press scheduled nothing
    EXPECT_EQ(store->keys(), keysBefore);
    EXPECT_NE(store->getInt("allTonnSh"), 123);
}

TEST_F(MenuTest, FadeHoldsBlackThreeSecondsAndARequestDoesNotLengthenIt) {
    run("call MenuScript.pressZX");
    UiNode& fade = ui("blackScreen");
    // Negative means not yet black. The 10 s limit ends the loop if black never comes, and the
    // assertion after it then fails on -1.
    double blackAt = -1;
    while (world->clock().time < 10 && blackAt < 0) {
        // Steps of one frame find the first fully black moment to within 1/60 s.
        world->step(1.0 / 60);
        if (fade.image->colour.a == 1.0f) blackAt = world->clock().time;
    }
    ASSERT_GT(blackAt, 2.0);
    world->advance(1.5);
    BlackImage::black = false;  // another request during the hold
    world->findIncludingHidden("BlackScreen")->setActive(true);
    // 1.5 + 1.4 = 2.9 s into the hold, so the flag is still clear; 0.2 s later, at 3.1 s, it must
    // be set. Had the request restarted the hold, it would come only at about 4.5 s.
    world->advance(1.4);
    EXPECT_FALSE(BlackImage::black);
    world->advance(0.2);
    EXPECT_TRUE(BlackImage::black);  // 3 s after the screen first went black
    world->advance(6);
    EXPECT_FALSE(fade.activeSelf());
    EXPECT_FALSE(BlackImage::black);
}

}  // namespace
}  // namespace tf
