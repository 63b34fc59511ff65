// Missions in the whole scene: taking one at the headquarters, sinkings credited at sea,
// completion and its reward, the record's awards, the officers' corner and the at-sea panel.
#include "office/missions.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../career/career_fixture.hpp"
#include "office/mission_texts.hpp"

namespace tf {
namespace {

// Plays missions through the whole scene, from taking one at the headquarters to sinkings, the
// reward and the return to port. SetUp opens the headquarters on a new career, toSea takes a
// mission and leaves, and sinkAt reports a sinking at a chosen point. The career lives in static
// members of OfficeButton, MenuScript and ButtonManager, which the tests set and read directly.
// Where saving matters they also compare the store. Fades take about five seconds, so a wait of
// 5.2 s steps past one.
class Missions : public testing_career::CareerTest {
  protected:
    void SetUp() override {
        start();
        run("call MenuScript.confirmNew");
        run("wait 5.2");  // the headquarters is open on a new career
    }
    // Takes a mission and puts to sea.
    void toSea() {
        // The mission is taken before leaving, and its briefing is closed first. The wait at the
        // end outlasts the departure, so callers find the headquarters closed.
        run("call OfficeButton.pressTaskButton");
        run("call OfficeButton.closePanelMessage");
        run("call OfficeButton.pressExitOffice");
        run("wait 5.2");
    }
    // The position is written before the call, because the sinking is judged by destroyX and
    // destroyZ. The kind decides the tonnage: as the checks below show, sinkCargo counts 7500 tons
    // and sinkDestroyer 1800.
    void sinkAt(double x, double z, const char* kind = "sinkCargo") {
        run("set OfficeButton.destroyX " + std::to_string(x));
        run("set OfficeButton.destroyZ " + std::to_string(z));
        run(std::string("call OfficeButton.") + kind);
    }
    testing_career::LocaleScope locale{"C", nullptr, nullptr};
};

TEST_F(Missions, TakingOneShowsTheBriefingAndTheLeaveButtonAndStoresIt) {
    EXPECT_TRUE(shown("buttonTask"));
    EXPECT_FALSE(shown("buttonExitOf"));
    run("call OfficeButton.pressTaskButton");
    EXPECT_TRUE(shown("buttonExitOf"));
    EXPECT_FALSE(shown("buttonTask"));
    EXPECT_TRUE(shown("messagePanel"));
    EXPECT_EQ(text("hText"), "Your mission:");
    const int area = OfficeButton::numArea;
    ASSERT_GE(area, 0);
    ASSERT_LE(area, 2);  // a new senior officer
    // Mission numbers are one higher than area indices, which leaves 0 free to mean no mission.
    EXPECT_EQ(OfficeButton::numTask, area + 1);
    EXPECT_EQ(OfficeButton::posXStart, office::kAreaCentres[area].x);
    EXPECT_EQ(OfficeButton::posZStart, office::kAreaCentres[area].z);
    const int target = OfficeButton::targetMass;
    // With no skill and no previous target the draw alone decides: 10000 + 1000 is the least, and
    // 10000 + 4999 cut to hundreds is the greatest.
    EXPECT_GE(target, 11000);
    EXPECT_LE(target, 14900);
    EXPECT_EQ(target % 100, 0);
    EXPECT_EQ(text("mesText"), office::missionBriefing(area, target, 0));
    EXPECT_EQ(store->getInt("taskNum"), area + 1);
    EXPECT_EQ(store->getInt("massTask"), target);
    // A second press draws nothing new.
    run("call OfficeButton.pressTaskButton");
    EXPECT_EQ(OfficeButton::targetMass, target);
    run("call OfficeButton.closePanelMessage");
    EXPECT_FALSE(shown("buttonTask"));
}

TEST_F(Missions, TheDrawnAreaSpansTheSeniorOfficersWindow) {
    struct Case {
        int skill, first, last;
    };
    for (const Case& c : {Case{0, 0, 2}, Case{5, 1, 7}, Case{10, 6, 12}}) {
        MenuScript::skill_chief_engineer = c.skill;
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) {
            // A press while a mission runs draws nothing, so the number is cleared before each
            // one. The target is cleared too, because the previous one feeds into the next: at
            // skill 10 it would count five times over.
            OfficeButton::numTask = 0;
            OfficeButton::targetMass = 0;
            run("call OfficeButton.pressTaskButton");
            seen.insert(OfficeButton::numArea);
        }
        EXPECT_EQ(*seen.begin(), c.first) << "skill " << c.skill;
        EXPECT_EQ(*seen.rbegin(), c.last) << "skill " << c.skill;
        // With the first and last areas already checked, the count shows there are no gaps between
        // them. The widest window has seven areas, so 300 draws make a missed one practically
        // impossible.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.last - c.first + 1));
    }
}

TEST_F(Missions, SinkingsInsideTheAreaCountAndTheLastCompletesWithTheReward) {
    toSea();
    const float cx = OfficeButton::posXStart, cz = OfficeButton::posZStart;
    // Chosen so that the first sinking leaves the mission open and the second ends it: 9000 - 7500
    // = 1500, then 1500 - 1800 = -300.
    OfficeButton::targetMass = 9000;
    MenuScript::exp_cheefPr = 95;  // a completion brings him his next skill point
    MenuScript::exp_boatswainPr = 90;
    MenuScript::exp_cheefMd = 99;  // held at 100
    MenuScript::exp_motorMd = 10;
    // The pilot's starting progress is not set here, so it is remembered and his reward is checked
    // as a difference.
    const float pilotProgress = MenuScript::exp_pilotPr;

    // On the circle itself: inside. The store's target follows the kill at once.
    sinkAt(cx + 2000, cz);
    EXPECT_TRUE(OfficeButton::premZone);
    EXPECT_EQ(OfficeButton::targetMass, 1500);
    EXPECT_EQ(store->getInt("massTask"), 1500);
    EXPECT_EQ(store->getInt("taskNum"), OfficeButton::numTask);
    EXPECT_EQ(MenuScript::allTonn, 7500);
    EXPECT_EQ(MenuScript::sheepDemage, 1);
    // The cargo ship inside the area is worth one point of progress. Outside the area this value
    // must not move, as the next test checks.
    EXPECT_FLOAT_EQ(MenuScript::exp_minePr, 1);
    EXPECT_NE(OfficeButton::numTask, 0);

    // A destroyer completes it and overshoots.
    sinkAt(cx, cz - 500, "sinkDestroyer");
    // The overshoot is kept as a negative number and stored, not raised to 0. It counts as the
    // previous target when the next mission is drawn.
    EXPECT_EQ(OfficeButton::targetMass, -300);
    EXPECT_EQ(OfficeButton::numTask, 0);
    EXPECT_EQ(ButtonManager::message, "The task is completed!");
    EXPECT_EQ(MenuScript::warSheepDemage, 1);
    EXPECT_EQ(MenuScript::allTonn, 9300);
    EXPECT_FLOAT_EQ(MenuScript::exp_cheefMd, 100);
    // The reward is drawn at random, so limits are checked: at least 10 + 10 = 20, and at most 10
    // + 29 + 3.33 + 10, about 52.3.
    EXPECT_GE(MenuScript::exp_motorMd, 10 + 10);
    EXPECT_LE(MenuScript::exp_motorMd, 10 + 29 + 10.0f / 3 + 10);  // and the kill's mood rise
    // 95 + 1 + 1.8 + 10..19 passes 100: one skill point, an empty bar.
    EXPECT_EQ(MenuScript::skill_chief_engineer, 1);
    // What goes beyond 100 is dropped and not carried over: even the smallest sum, 95 + 1 + 1.8 +
    // 10 = 107.8, leaves the bar at 0.
    EXPECT_FLOAT_EQ(MenuScript::exp_cheefPr, 0);
    // He started at 90, so the smallest reward of 10 is already enough to bring him to 100 and a
    // skill point.
    EXPECT_EQ(MenuScript::skill_boatswain, 1);
    EXPECT_GE(MenuScript::exp_pilotPr, pilotProgress + 10);
    EXPECT_LE(MenuScript::exp_pilotPr, pilotProgress + 19);
    EXPECT_EQ(store->getInt("taskNum"), 0);
    EXPECT_EQ(store->getInt("massTask"), -300);
    // The completion must also reach the store, so that continuing the game does not bring the
    // finished mission back or lose its reward.
    EXPECT_EQ(store->getInt("sk_exp_cheef"), 1);
    EXPECT_EQ(store->getInt("sk_exp_boatsman"), 1);
    EXPECT_FLOAT_EQ(store->getFloat("exp_cheefM"), 100);

    // No mission now: the old circle no longer counts, so nothing completes twice.
    const float moodAfter = MenuScript::exp_motorMd;
    const float storedProgress = store->getFloat("exp_pilot");
    // The same centre counted a moment ago. With the mission number at 0 it must now be treated as
    // outside, while the ship's 7500 tons still go into the total: 9300 + 7500 = 16800.
    sinkAt(cx, cz);
    EXPECT_FALSE(OfficeButton::premZone);
    EXPECT_EQ(ButtonManager::message, "The ship is destroyed outside the mission area.");
    EXPECT_EQ(MenuScript::allTonn, 16800);  // the record still counts it
    EXPECT_EQ(OfficeButton::targetMass, -300);
    EXPECT_FLOAT_EQ(MenuScript::exp_motorMd, moodAfter);
    EXPECT_FLOAT_EQ(store->getFloat("exp_pilot"), storedProgress);
}

TEST_F(Missions, OutsideTheAreaOnlyTheRecordCounts) {
    toSea();
    const int target = OfficeButton::targetMass;
    const float progress = MenuScript::exp_minePr;
    // Half a unit beyond the radius of 2000. The test above puts a sinking at exactly 2000 and has
    // it counted, so the two pin the edge from both sides.
    sinkAt(OfficeButton::posXStart + 2000.5f, OfficeButton::posZStart);
    EXPECT_FALSE(OfficeButton::premZone);
    EXPECT_EQ(OfficeButton::targetMass, target);
    EXPECT_EQ(MenuScript::allTonn, 7500);
    EXPECT_EQ(MenuScript::sheepDemage, 1);
    EXPECT_FLOAT_EQ(MenuScript::exp_minePr, progress);
    EXPECT_EQ(store->getInt("allTonnSh"), 0);  // and no save
}

TEST_F(Missions, AStoredMissionNumberOutsideTheTableIsNoMission) {
    // 14 is the first number past the last mission, so a lookup by number - 1 would run off the
    // end of the area table.
    OfficeButton::numTask = 14;
    run("call OfficeButton.taskOut");  // nothing to restore
    // The area's centre and the sinking are both put at the origin, so the distance test would
    // accept it. A refusal can then come only from the mission number.
    OfficeButton::posXStart = OfficeButton::posZStart = 0;
    sinkAt(0, 0);
    EXPECT_FALSE(OfficeButton::premZone);
    run("call OfficeButton.finTarget");
    EXPECT_EQ(OfficeButton::numTask, 14);  // no completion of a mission that is not there
    run("call ButtonManager.buttonInfoTask");
    // The return button belongs to the panel's text for no mission, so its showing means that 14
    // is treated like 0 here as well.
    EXPECT_TRUE(shown("buttonReturnPort"));
    run("call OfficeButton.pressTaskButton");
    // The number 14 does not block a new mission, as a running one would. The press replaces it
    // with one of the three open to skill 0.
    EXPECT_GE(OfficeButton::numTask, 1);
    EXPECT_LE(OfficeButton::numTask, 3);
}

TEST_F(Missions, ContinuingRestoresTheAreaFromTheMissionNumber) {
    run("call OfficeButton.pressTaskButton");
    const int task = OfficeButton::numTask;
    const int target = OfficeButton::targetMass;
    start();  // the next run of the program
    run("call MenuScript.buttonContinue");
    EXPECT_EQ(OfficeButton::numTask, task);
    EXPECT_EQ(OfficeButton::targetMass, target);
    // The area is worked out from the mission number, so mission 3 gives area 2, and the centre is
    // then looked up in the table.
    EXPECT_EQ(OfficeButton::numArea, task - 1);
    EXPECT_EQ(OfficeButton::posXStart, office::kAreaCentres[task - 1].x);
    EXPECT_EQ(OfficeButton::posZStart, office::kAreaCentres[task - 1].z);
    run("wait 5.2");
    EXPECT_TRUE(shown("buttonExitOf"));
    EXPECT_FALSE(shown("buttonTask"));
}

TEST_F(Missions, TheRecordShowsItsCountersAndEachAwardAtItsThreshold) {
    struct Case {
        int tonnage, war, cargo, air;
        const char* shownAwards;  // aw1..aw6 as 0/1
    };
    // The digits follow the order of the award icons: three for tonnage, then warships, cargo
    // ships and aircraft. In the third row 500000 tons light the first two and 50 warships the
    // fourth, which gives 110100.
    const Case cases[] = {{99999, 49, 49, 49, "000000"},
                          {100000, 0, 0, 0, "100000"},
                          {500000, 50, 0, 0, "110100"},
                          {1000000, 0, 50, 50, "111011"}};
    for (const Case& c : cases) {
        MenuScript::allTonn = c.tonnage;
        MenuScript::warSheepDemage = c.war;
        MenuScript::sheepDemage = c.cargo;
        MenuScript::airDemage = c.air;
        run("call OfficeButton.pressInfoButton");
        EXPECT_TRUE(shown("panelAwards"));
        EXPECT_EQ(text("numAll"), std::to_string(c.tonnage));
        EXPECT_EQ(text("numWar"), std::to_string(c.war));
        EXPECT_EQ(text("numSheep"), std::to_string(c.cargo));
        EXPECT_EQ(text("numAir"), std::to_string(c.air));
        EXPECT_EQ(text("textAll"), "Total tonnage:");
        EXPECT_EQ(text("textAir"), "Aircraft:");
        for (int i = 0; i < 6; ++i) {
            const std::string name = "aw" + std::to_string(i + 1);
            EXPECT_EQ(shown(name.c_str()), c.shownAwards[i] == '1') << c.tonnage << " " << name;
        }
        run("call OfficeButton.closeAward");
        EXPECT_FALSE(shown("panelAwards"));
        // Each icon's own switch is read, because a closed panel hides its icons whatever their
        // state. One left on would show again at the next opening, even for a record that had not
        // earned it.
        for (int i = 1; i <= 6; ++i)
            EXPECT_FALSE(ui(("aw" + std::to_string(i)).c_str()).activeSelf());
    }
    // The labels are written when the panel opens, so the language is changed first and the panel
    // then opened again.
    MenuScript::lng = 1;
    run("call OfficeButton.pressInfoButton");
    EXPECT_EQ(text("textSheep"), "Грузовых судов:");
}

TEST_F(Missions, TheOfficersCornerInFiveLanguages) {
    struct Case {
        int lng;
        const char* op;
        const char *name, *rank, *skill, *mood;
    };
    MenuScript::skill_boatswain = 3;
    // The fraction is cut off, not rounded: 57.9 must appear as 57.
    MenuScript::exp_boatswainMd = 57.9f;
    MenuScript::skill_pilot = 2;
    MenuScript::exp_pilotMd = 0;
    MenuScript::exp_cheefMd = 100;
    // Texts are compared whole, because the wording of a label can differ between officers within
    // one language. In language 4 the mood label of officer 5 is not the one officers 1 and 2
    // have. The skills and moods not set above keep their values from a new career, 0 and 50.
    const Case cases[] = {
        {0, "press2Faces", "Gleb Andreevich", "Senior boatswain", "Repair skill: +3",
         "Fighting: 57 %"},
        {1, "press2Faces", "Глеб Андреевич", "Старший боцман", "Навык ремонта: +3",
         "Боевой настрой: 57 %"},
        {2, "press4Faces", "Fyodor Semyonovich", "Helmsman", "Manobrabilidade: +2",
         "Modo de batalha: 0 %"},
        {3, "press4Faces", "Fyodor Semyonovich", "Helmsman", "Manœuvrabilité : +2",
         "Humeur de combat: 0 %"},
        {4, "press2Faces", "Gleb Andreevich", "Nostromo capo", "Riparazione: +3",
         "Stato d'animo di combattimento:57%"},
        {4, "pressOneOficer", "Ilya Petrovich", "Ufficiale superiore", "Comando: +0",
         "Stato d'animo di combattimento: 100 %"},
        {4, "press5Faces", "Yakov Denisovich", "Custode delle macchine", "Immersione: +0",
         "Battle Mood: 50 %"},
        {2, "press5Faces", "Yakov Denisovich", "Machine Keeper", "Submersão: +0", "Luta: 50 %"},
        {0, "press1Faces", "Ilya Petrovich", "Senior Officer", "Manual skil: +0",
         "Fighting: 100 %"},
        {0, "press3Faces", "Oleg Nikitich", "Mine Conductor", "Weapon skill: +0", "Fighting: 50 %"},
    };
    for (const Case& c : cases) {
        // The language is set before the press, since pressing a face is what writes the four
        // texts.
        MenuScript::lng = c.lng;
        run(std::string("call OfficeButton.") + c.op);
        EXPECT_EQ(text("text1"), c.name) << c.lng << " " << c.op;
        EXPECT_EQ(text("text2"), c.rank) << c.lng << " " << c.op;
        EXPECT_EQ(text("text3"), c.skill) << c.lng << " " << c.op;
        EXPECT_EQ(text("text4"), c.mood) << c.lng << " " << c.op;
    }
}

TEST_F(Missions, TheFramesAndTheProgressBar) {
    struct Case {
        const char* op;
        int officer;
        float progress;
        double width, x;
    };
    MenuScript::exp_cheefPr = 0;
    MenuScript::exp_boatswainPr = 100;
    MenuScript::exp_minePr = 40;
    MenuScript::exp_pilotPr = 12.5f;
    MenuScript::exp_motorPr = 99;
    // The full bar is 350 wide, so the width is 3.5 x progress, and x is (width - 350) / 2, which
    // holds the left end still while the bar grows. Progress 40 gives a width of 140 and x of
    // -105, and the left end is at -105 - 70 = -175, as it is for 0 and 100.
    const Case cases[] = {{"press1Faces", 1, 0, 0, -175},
                          {"press2Faces", 2, 100, 350, 0},
                          {"press3Faces", 3, 40, 140, -105},
                          {"press4Faces", 4, 12.5f, 43.75, -153.125},
                          {"press5Faces", 5, 99, 346.5, -1.75}};
    for (const Case& c : cases) {
        run(std::string("call OfficeButton.") + c.op);
        const UiNode& bar = ui("sizeSkill");
        EXPECT_NEAR(bar.sizeDelta.x, c.width, 1e-4) << c.op;
        EXPECT_NEAR(bar.sizeDelta.y, 10, 1e-9) << c.op;
        EXPECT_NEAR(bar.anchoredPosition.x, c.x, 1e-4) << c.op;
        for (int f = 1; f <= 5; ++f) {
            const UiNode& frame = ui(("ram" + std::to_string(f)).c_str());
            // The chosen officer's frame is green and the others white. Checking all five after
            // each press also shows that the previous officer's frame has gone back to white.
            const Colour want = f == c.officer ? Colour{0, 1, 0, 1} : Colour{1, 1, 1, 1};
            EXPECT_EQ(frame.image->colour.r, want.r) << c.op << " ram" << f;
            EXPECT_EQ(frame.image->colour.g, want.g) << c.op << " ram" << f;
            EXPECT_EQ(frame.image->colour.b, want.b) << c.op << " ram" << f;
        }
    }
    // Opening the headquarters shows officer 1 again.
    run("call OfficeButton.pressExitOffice");
    run("wait 5.2");
    run("call OfficeButton.pressOffice");
    run("wait 5.2");
    // The loop above ended on officer 5, so a 1 here must come from opening the headquarters
    // again.
    EXPECT_EQ(office().officerShown(), 1);
}

TEST_F(Missions, TheAtSeaPanelsTwoTexts) {
    toSea();
    // A fixed target replaces the drawn one, so that the sentence in the panel can be compared
    // word for word.
    OfficeButton::targetMass = 5000;
    run("call ButtonManager.buttonInfoTask");
    EXPECT_TRUE(shown("infoPanel"));
    EXPECT_FALSE(shown("buttonReturnPort"));
    EXPECT_EQ(text("textInfoTask"),
              "To complete the mission you need to destroy enemy ships of 5000 tons in the "
              "mission zone.");
    // With a mission the return to port does nothing: the boat goes home by the harbour.
    run("call ButtonManager.pressReturnPort");
    // Waits longer than the headquarters takes to open, so an opening wrongly started by the press
    // would be visible by now.
    run("wait 5.2");
    EXPECT_FALSE(shown("officeObject"));
    run("call ButtonManager.closeInfoTask");
    EXPECT_FALSE(shown("infoPanel"));

    OfficeButton::numTask = 0;
    MenuScript::lng = 1;
    run("key I");
    EXPECT_TRUE(shown("infoPanel"));
    EXPECT_TRUE(shown("buttonReturnPort"));
    EXPECT_EQ(text("textButtonReturn"), "Вернуться в порт");
    EXPECT_EQ(text("textInfoTask"),
              "У вас нет текущего задания. Вы можете вернуться в порт и получить новое задание.");
    run("key I");
    EXPECT_FALSE(shown("infoPanel"));
}

TEST_F(Missions, TheLossOfTheBoatClosesTheMissionPanel) {
    toSea();
    run("call ButtonManager.buttonInfoTask");
    ASSERT_TRUE(shown("infoPanel"));
    run("place Igrok -24900 -0.75 0");  // beyond the western limit of the sea
    // No frame is run between moving the boat and calling the limit check, so the position kept in
    // ButtonManager is written by hand to agree with her new place.
    ButtonManager::xPos = -24900;
    world->findScript<ButtonManager>()->westernLimit();
    EXPECT_FALSE(ButtonManager::alive);
    EXPECT_FALSE(shown("infoPanel"));
}

TEST_F(Missions, ReturningToPortOpensTheHeadquartersOnceAndAgainAfterItOpened) {
    // The return to port is refused while a mission runs, so the test leaves without taking one.
    run("call OfficeButton.pressExitOffice");  // to sea without a mission
    run("wait 5.2");
    ASSERT_FALSE(shown("officeObject"));
    run("place Igrok 15000 -0.75 -2000");  // far from the harbour: it works anywhere
    run("frames 2");
    run("call ButtonManager.buttonInfoTask");
    run("call ButtonManager.pressReturnPort");
    EXPECT_FALSE(shown("infoPanel"));
    // The opening is marked at once, although the headquarters itself appears about five seconds
    // later. This mark is what the second press runs into.
    EXPECT_TRUE(office().opening());
    run("wait 2");
    // The panel again, and a second press during the fade: nothing more is asked.
    run("call ButtonManager.buttonInfoTask");
    run("call ButtonManager.pressReturnPort");
    // An accepted press closes the panel, as the first one did, so a panel still open shows that
    // this press was ignored.
    EXPECT_TRUE(shown("infoPanel"));
    // This makes 5.2 s since the first press and 3.2 s since the second. A fade begun again by the
    // second press would still be running here.
    run("wait 3.2");
    EXPECT_TRUE(shown("officeObject"));
    EXPECT_FALSE(office().opening());
    // Once the headquarters has opened the button works again.
    run("call OfficeButton.pressExitOffice");
    run("wait 5.2");
    run("call ButtonManager.buttonInfoTask");
    run("call ButtonManager.pressReturnPort");
    // The mark is cleared when the headquarters opens. If it stayed set, the button would work
    // once and then be dead for the rest of the game.
    EXPECT_TRUE(office().opening());
}

TEST_F(Missions, ANewGameConfirmedDuringTheFadeToTheMenuOpensAsANewCareer) {
    toSea();
    // The old career must really have a mission, or the check for 0 at the end would prove
    // nothing.
    ASSERT_NE(OfficeButton::numTask, 0);
    // Far from port with a mission running, the headquarters would open without the boat selector
    // and with the leave button. The old career is put in that state so that the new one can be
    // told apart from it.
    run("place Igrok 15000 -0.75 -2000");
    run("frames 2");
    run("call MenuScript.exitMenu");
    run("call MenuScript.menuYes");  // save and go to the menu
    run("wait 5.1");                 // the menu is back; the headquarters behind it fades in
    ASSERT_TRUE(shown("menuPanel"));
    run("call MenuScript.buttonNew");
    // The new game is confirmed while the headquarters is still fading in for the old career. What
    // opens has to follow the career as it stands at the end of the fade, not as it was at its
    // start.
    run("call MenuScript.confirmNew");
    run("wait 5.2");
    EXPECT_TRUE(shown("officeObject"));
    EXPECT_EQ(OfficeButton::numTask, 0);
    EXPECT_TRUE(shown("buttonTask"));
    EXPECT_FALSE(shown("buttonExitOf"));
    // These two controls are hidden when a boat returns to her saved place during a mission, so
    // seeing them means the headquarters opened for a boat at the berth.
    EXPECT_TRUE(shown("setBoatButton"));
    EXPECT_TRUE(shown("leftRightButton"));
}

}  // namespace
}  // namespace tf
