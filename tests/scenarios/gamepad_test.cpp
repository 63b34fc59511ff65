// The whole game on a gamepad: SDL's virtual game controller plugged in and pulled out, its
// sticks, triggers and buttons steering the boat, and its d-pad walking the focus ring over
// the menu, the headquarters, the helm and the pause panel. No display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "career/menu_script.hpp"
#include "content/boats/boat_templates.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/render/gamepad_input.hpp"
#include "engine/world.hpp"
#include "map/map_way_fields.hpp"
#include "office/office_button.hpp"
#include "player/button_manager.hpp"

namespace tf::test {
namespace {

using BM = ButtonManager;

// One virtual pad: SDL's own game-controller layout, every button and axis.
struct VirtualPad {
    SDL_JoystickID id = -1;
    SDL_Joystick* joystick = nullptr;
    bool attach() {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index < 0) return false;
        joystick = SDL_JoystickOpen(index);
        id = SDL_JoystickInstanceID(joystick);
        return joystick != nullptr;
    }
    void detach() {
        if (!joystick) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickClose(joystick);
                SDL_JoystickDetachVirtual(i);
                break;
            }
        joystick = nullptr;
    }
};

class GamepadGame : public ::testing::Test {
  protected:
    void SetUp() override {
        static const bool registered = [] {
            content::registerSharedFields();
            return true;
        }();
        (void)registered;
        WorldOptions o;
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
        std::string notice;
        input = std::make_unique<render::GamepadInput>(*world, &notice);
        ASSERT_TRUE(input->available()) << notice;
        ASSERT_TRUE(pad.attach()) << SDL_GetError();
        pump();
        ASSERT_EQ(input->connected(), 1);
        run("frames 2");  // the headquarters places its boat behind the menu
    }
    void TearDown() override {
        pad.detach();
        pump();
        input.reset();
    }

    std::string run(const std::string& line) {
        Console::Result r = console->execute(line);
        EXPECT_FALSE(r.error) << line << " -> " << r.line;
        return r.line;
    }
    void pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->handle(e);
    }
    // Frames as the window runs them: the pad's events, then the world's frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            pump();
            world->step(1.0 / 60);
        }
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad.joystick, b, down ? 1 : 0);
        pump();
    }
    void tap(SDL_GameControllerButton b) {
        button(b, true);
        frames(1);
        button(b, false);
        frames(1);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(pad.joystick, a, value);
        pump();
    }

    // At sea in the given boat, at the berth outside the harbour, in the outside view.
    void atSea(int boat) {
        run("call MenuScript.offMenu");
        if (GameObject* old = world->find("Igrok")) {
            old->setActive(false);
            world->destroy(old);
        }
        const HullConstants& k = boatClass(boat).hull;
        GameObject* b =
            world->instantiate(content::boatTemplate(boat), {23071.43, k.standartDept, 2050},
                               quatFromEuler({0, 180, 0}));
        ASSERT_NE(b, nullptr);
        b->setName("Igrok");
        run("set MenuScript.numPlayerBoat " + std::to_string(boat));
        run("set ButtonManager.premCreateBoat false");
        run("call ButtonManager.stopMove");
        run("call ButtonManager.searchIgrok");
        run("call ButtonManager.buttonAroundCam");
        frames(2);
        ASSERT_TRUE(helm().seaKeysLive());
    }
    ButtonManager& helm() { return *world->findScript<ButtonManager>(); }

    // Every control the ring can reach lies on `screen`.
    void expectRingOnlyOn(const UiNode* screen, const char* what) {
        ASSERT_NE(screen, nullptr) << what;
        const std::vector<UiNode*> all = world->ui().focusable();
        EXPECT_FALSE(all.empty()) << what;
        for (const UiNode* n : all) {
            bool inside = false;
            for (const UiNode* p = n; p; p = p->parent()) inside = inside || p == screen;
            EXPECT_TRUE(inside) << n->name() << " is reachable over " << what;
        }
    }
    // The names the ring lands on, walking each way a few times.
    std::set<std::string> walkAround() {
        std::set<std::string> seen;
        for (auto dir : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                         SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT})
            for (int i = 0; i < 3; ++i) {
                tap(dir);
                if (const UiNode* f = world->ui().focused()) seen.insert(f->name());
            }
        return seen;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
    std::unique_ptr<render::GamepadInput> input;
    VirtualPad pad;
};

// Every control of the pad is bound, and every named operation it calls is there.
TEST_F(GamepadGame, EveryControlIsBoundToOperationsThatResolve) {
    for (const std::string& control : padControlNames()) {
        if (control == "guide" || control.starts_with("dp")) continue;  // the system's; the ring's
        const std::vector<Gamepad::Binding> all = world->pad().bindings(control);
        EXPECT_FALSE(all.empty()) << control;
        for (const Gamepad::Binding& b : all)
            for (const OperationBinding* op : {&b.press, &b.release}) {
                if (op->function || op->operation.empty()) continue;
                EXPECT_NE(world->ui().resolve(*op), nullptr)
                    << control << " -> " << op->className << "." << op->operation;
            }
    }
    // The console presses them too, for scripts and for a player without a pad at hand.
    EXPECT_EQ(run("pad focus"), "none");
    run("pad dpdown");
    EXPECT_NE(run("pad focus"), "none");
    EXPECT_TRUE(console->execute("pad lefty").error);
    EXPECT_TRUE(console->execute("pad a sideways").error);
}

TEST_F(GamepadGame, PadsComeAndGoWhileTheGameRuns) {
    VirtualPad second;
    ASSERT_TRUE(second.attach());
    pump();
    EXPECT_EQ(input->connected(), 2);
    EXPECT_EQ(world->pad().connected(), 2);
    second.detach();
    pump();
    EXPECT_EQ(input->connected(), 1);
    pad.detach();
    pump();
    EXPECT_EQ(input->connected(), 0);
    EXPECT_EQ(world->pad().connected(), 0);
    // Plugged in again, it works at once.
    ASSERT_TRUE(pad.attach());
    pump();
    EXPECT_EQ(input->connected(), 1);
    atSea(2);
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(helm().pause);
}

// The left stick is the telegraph (up ahead, down astern, a step at a time while held) and
// the wheel; its click-partner on the right centres the wheel; the triggers dive and rise.
TEST_F(GamepadGame, SticksAndTriggersSteerTheBoat) {
    atSea(3);
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    frames(3);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, 0.35f);  // slow ahead
    axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    frames(60);  // held a second: two more steps
    axis(SDL_CONTROLLER_AXIS_LEFTY, -2000);
    frames(60);
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, 1.0f);  // full ahead, and no further
    axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    frames(3);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, 0.5f);  // back to half

    axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    frames(70);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_LT(BM::rotateForce, -1.0f);  // hard over to port
    const float held = BM::rotateForce;
    frames(30);
    EXPECT_FLOAT_EQ(BM::rotateForce, held);  // let go, the wheel stays where it is
    tap(SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    EXPECT_FLOAT_EQ(BM::rotateForce, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    frames(2);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_GT(BM::rotateForce, 0.2f);  // one step to starboard, as one press of D
    EXPECT_LT(BM::rotateForce, 0.3f);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frames(40);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_GT(BM::rotateForce, 0.5f);

    const float surface = BM::targetDept;
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    frames(2);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    const float deeper = BM::targetDept;
    EXPECT_LT(deeper, surface);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    frames(2);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    EXPECT_GT(BM::targetDept, deeper);
}

TEST_F(GamepadGame, ShouldersWalkTheViewsAndYIsThePeriscope) {
    atSea(3);  // the Osetr has both guns
    struct Seen {
        const char* after;
        bool periscope, tower, gun, mash, outside;
    };
    auto look = [&](const char* after) {
        ButtonManager& h = helm();
        return Seen{after,
                    UiNode::shown(h.periscopeObject),
                    UiNode::shown(h.touchRubka),
                    h.inGunView(),
                    h.inMashGunView(),
                    h.aroundView};
    };
    auto expectView = [](const Seen& s, int which) {
        const bool v[] = {s.outside, s.tower, s.periscope, s.gun, s.mash};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i], i == which) << s.after << " view " << i;
    };
    expectView(look("start"), 0);
    const int forward[] = {1, 2, 3, 4, 0};
    for (int want : forward) {
        tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        expectView(look("right shoulder"), want);
    }
    tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    expectView(look("left shoulder"), 4);
    tap(SDL_CONTROLLER_BUTTON_Y);
    expectView(look("y"), 2);

    // Submerged, the tower and the guns refuse: the shoulders go from the periscope to the
    // outside view and back.
    GameObject* boat = world->find("Igrok");
    boat->setPosition({boat->position().x, -5, boat->position().z});
    frames(3);  // a physics step reads the depth
    ASSERT_LT(BM::currentDept, BM::standDept - 1);
    tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    expectView(look("right shoulder under water"), 0);
    tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    expectView(look("right shoulder under water"), 2);
}

// x is Space: held in the machine gun's view it fires; a pad pulled out mid-burst stops it.
TEST_F(GamepadGame, FireHeldStopsWhenThePadIsPulledOut) {
    atSea(3);
    run("set ButtonManager.numberMash 500");
    run("call ButtonManager.pressMashGunButton");
    ASSERT_TRUE(helm().inMashGunView());
    button(SDL_CONTROLLER_BUTTON_X, true);
    frames(10);
    EXPECT_TRUE(BM::premSoundMash);
    const int left = BM::numberMash;
    EXPECT_LT(left, 500);
    pad.detach();
    frames(10);
    EXPECT_FALSE(BM::premSoundMash);
    EXPECT_EQ(BM::numberMash, left);
}

TEST_F(GamepadGame, StartAndBackPauseTheGameAndTheBackButtonOpensTheMap) {
    atSea(2);
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(helm().pause);
    EXPECT_EQ(world->clock().timeScale, 0);
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(helm().pause);
    tap(SDL_CONTROLLER_BUTTON_B);  // as Esc: at sea it pauses, paused it resumes
    EXPECT_TRUE(helm().pause);
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(helm().pause);
    tap(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(MapWayFields::mapMode);
    // Over the map the stick pans the chart, not the wheel.
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    frames(20);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(BM::rotateForce, 0);
    tap(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_FALSE(MapWayFields::mapMode);
}

// The d-pad walks a ring over the screen shown and nothing under it; "a" presses.
TEST_F(GamepadGame, DpadWalksTheMenuAndTheHeadquarters) {
    auto* menu = world->findScript<MenuScript>();
    ASSERT_NE(menu, nullptr);
    expectRingOnlyOn(menu->menuPanel, "the menu");
    EXPECT_GE(walkAround().size(), 3u);

    // New game, yes: the headquarters, once the fade has cleared.
    run("call MenuScript.buttonNew");
    run("call MenuScript.confirmNew");
    run("wait 12");
    auto* office = world->findScript<OfficeButton>();
    ASSERT_TRUE(UiNode::shown(office->officeObject));
    expectRingOnlyOn(office->officeObject, "the headquarters");
    EXPECT_GE(walkAround().size(), 3u);
}

TEST_F(GamepadGame, DpadWalksTheHelmAndThePausePanel) {
    atSea(2);
    expectRingOnlyOn(world->ui().find("Canvas"), "the sea");
    const std::set<std::string> helmButtons = walkAround();
    EXPECT_GE(helmButtons.size(), 4u);
    for (const std::string& name : helmButtons) {
        const UiNode* n = world->ui().find(name);
        bool onHelm = false;
        for (const UiNode* p = n; p; p = p->parent()) onHelm = onHelm || p == helm().buttonPanel;
        EXPECT_TRUE(onHelm || n == nullptr) << name;
    }

    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(helm().pause);
    expectRingOnlyOn(helm().PauseGo, "the pause panel");
    // Walk to the resume button and press it.
    UiNode* resume = nullptr;
    for (UiNode* n : world->ui().focusable())
        if (n->button && n->button->onClick.operation == "pauseGameOff") resume = n;
    ASSERT_NE(resume, nullptr);
    for (int i = 0; i < 12 && world->ui().focused() != resume; ++i)
        tap(i % 2 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    for (int i = 0; i < 12 && world->ui().focused() != resume; ++i)
        tap(i % 2 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(world->ui().focused(), resume);
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(helm().pause);
}

}  // namespace
}  // namespace tf::test
