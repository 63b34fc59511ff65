// The console as tests and players type it: one result line per command, errors as lines.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/console.hpp"
#include "engine/physics.hpp"
#include "engine/shared_fields.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

// Stands in for a game class with shared fields, one for each value type the console reads and
// writes. The initial values here differ from the registered ones where that matters: currentDept
// starts at 0 but is registered with -0.47, so reading -0.47 proves the registered value was
// applied.
struct Helm {
    static inline float currentDept = 0;
    static inline int numTorpedo = 0;
    static inline bool alive = false;
    static inline std::string message;
    static inline Vec3 angleTorpMOve{0};
    static inline PointList route;
};

class Helmsman : public Script<Helmsman> {
  public:
    // The console finds the script by this name, as in "call Helmsman.fire".
    static constexpr std::string_view kClassName = "Helmsman";
    // The table is static because the returned span only points at it. An operation not listed
    // here cannot be called by name, which is why "call Helmsman.sink" is an error.
    static std::span<const Operation<Helmsman>> operations() {
        static const Operation<Helmsman> ops[] = {{"fire", &Helmsman::fire}};
        return ops;
    }
    void fire() { --Helm::numTorpedo; }
};

// Registers the fields once for the suite, while each test gets its own world and console.
// Creating the world puts the registered values back into the static fields, so what one test sets
// does not reach the next.
class ConsoleTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto& f = SharedFields::instance();
        f.field("Helm", "currentDept", &Helm::currentDept, -0.47f);
        f.field("Helm", "numTorpedo", &Helm::numTorpedo, 18);
        f.field("Helm", "alive", &Helm::alive, true);
        f.field("Helm", "message", &Helm::message, std::string());
        f.field("Helm", "angleTorpMOve", &Helm::angleTorpMOve, Vec3(0, 0, 1));
        f.field("Helm", "route", &Helm::route, PointList{{17970, 5, 2824}, {-31, 5, -6935.5}});
    }
    // The registry is one instance for the whole process, so the Helm entries are removed before
    // other suites use it.
    static void TearDownTestSuite() { SharedFields::instance().clear(); }

    // The world is declared before the console because members are built in that order and the
    // console is constructed from it.
    World world;
    Console console{world};
    // Gives just the result line; tests that need the error or quit flag call execute themselves.
    std::string run(std::string_view line) { return console.execute(line).line; }
};

// The rows run in order on one console, so each get depends on the sets above it. The last row
// still expects the list from the one accepted route, showing that a refused set leaves no partial
// change.
TEST_F(ConsoleTest, GetAndSetPrintPlainValues) {
    struct Case {
        const char* command;
        const char* expected;
    } cases[] = {
        {"get Helm.currentDept", "-0.47"},  // a new world put the program-start value back
        {"get Helm.numTorpedo", "18"},
        {"get Helm.alive", "true"},
        {"get Helm.angleTorpMOve", "0 0 1"},
        {"set Helm.currentDept -3.92", "ok"},
        {"get Helm.currentDept", "-3.92"},
        {"set Helm.alive false", "ok"},
        {"get Helm.alive", "false"},
        {"set Helm.message \"Very shallow!\"", "ok"},
        {"get Helm.message", "\"Very shallow!\""},
        {"set Helm.angleTorpMOve 1 0 0.5", "ok"},
        {"get Helm.angleTorpMOve", "1 0 0.5"},
        {"set Helm.numTorpedo 123456789", "ok"},
        {"get Helm.numTorpedo", "123456789"},
        // A list: its elements on one line separated by spaces, each point as x,y,z.
        {"get Helm.route", "17970,5,2824 -31,5,-6935.5"},
        {"set Helm.route 1,2,3  -4,5.5,-6 ", "ok"},
        {"get Helm.route", "1,2,3 -4,5.5,-6"},
        {"set Helm.route", "error: usage: set <Class>.<field> <value>"},
        {"set Helm.route 1,2", "error: expected points as x,y,z separated by spaces, got '1,2'"},
        {"set Helm.route 1,2,3,4",
         "error: expected points as x,y,z separated by spaces, got '1,2,3,4'"},
        {"set Helm.route 1,2,nan", "error: expected points of finite numbers within ±100000"},
        {"set Helm.route 1,2,1e9", "error: expected points of finite numbers within ±100000"},
        {"get Helm.route", "1,2,3 -4,5.5,-6"},  // nothing changed by the refusals
    };
    for (auto& c : cases) EXPECT_EQ(run(c.command), c.expected) << c.command;
}

// The commands cover missing arguments, values of the wrong type and unknown names. Each must set
// the error flag and also give a single line that starts with "error: ", since a reader of the
// output takes one line per command.
TEST_F(ConsoleTest, MalformedCommandsAreOneErrorLineEach) {
    const char* bad[] = {
        "fly away",
        "get",
        "get Helm",
        "get Helm.nothing",
        "set Helm.numTorpedo many",
        "set Helm.numTorpedo 1.5",
        "set Helm.alive maybe",
        "set Helm.currentDept",
        "call Helm",
        "call Nobody.fire",
        "call Helmsman.sink",
        "wait",
        "wait soon",
        "wait -1",
        "frames 2.5",
        "find",
        "pointer sideways 1 2",
        "pointer down 1",
        "place Nowhere 1 2 3",
        "place X 1 2",
        "store get",
        "store put a 1",
        "ui nothing",
        "seed x",
        "key F13",
        "screenshot shot.png",
        "timescale fast",
    };
    for (const char* line : bad) {
        auto r = console.execute(line);
        EXPECT_TRUE(r.error) << line;
        EXPECT_TRUE(r.line.starts_with("error: ")) << line << " -> " << r.line;
        EXPECT_EQ(r.line.find('\n'), std::string::npos) << line;
    }
    EXPECT_EQ(run("get Helm.numTorpedo"), "18");  // nothing changed by the failures
}

TEST_F(ConsoleTest, CallFindPlaceAndTime) {
    // The operation runs on a script in the world, so an object carrying Helmsman must exist
    // before the call. One call takes numTorpedo from 18 to 17.
    GameObject& so = world.create("ScriptObject");
    so.add<Helmsman>();
    EXPECT_EQ(run("call Helmsman.fire"), "ok");
    EXPECT_EQ(Helm::numTorpedo, 17);

    GameObject& igrok = world.create("Igrok");
    GameObject& per = world.create("Per", &igrok);
    // The offset is local: with Igrok at height -0.47 the periscope ends at -0.47 + 2 = 1.53. It
    // lies along the vertical axis, so the turn by 90 degrees does not move it sideways.
    world.create("Periscope", &per).setLocalPosition({0, 2, 0});
    EXPECT_EQ(run("place Igrok 23071.43 -0.47 1776.689 90"), "ok");
    EXPECT_EQ(run("find Igrok/Per/Periscope"), "23071.43 1.53 1776.689 0 90 0 active");
    // Only the parent is switched off, yet the periscope reports inactive: find gives the state
    // that results from the whole chain of parents.
    per.setActive(false);
    EXPECT_EQ(run("find Igrok/Per/Periscope"), "23071.43 1.53 1776.689 0 90 0 inactive");
    EXPECT_EQ(run("find Nothing/Here"), "absent");

    EXPECT_EQ(run("wait 2"), "ok");
    EXPECT_NEAR(world.clock().time, 2.0, 1e-9);
    // At scale 0 frames still run but game time stands still, so the clock must read 2.0 after
    // another 30 frames.
    EXPECT_EQ(run("timescale 0"), "ok");
    EXPECT_EQ(run("frames 30"), "ok");
    EXPECT_NEAR(world.clock().time, 2.0, 1e-9);
    EXPECT_EQ(run("timescale"), "0");
    EXPECT_TRUE(console.execute("quit").quit);
}

TEST_F(ConsoleTest, StateIsOneJsonObjectGroupedByClass) {
    // Written straight to the variable, not through the console; the registry holds its address,
    // so state sees the new text. The quotes and the line break must come out escaped, or the
    // object would be invalid JSON and spread over two lines.
    Helm::message = "say \"hi\"\n";
    std::string s = run("state");
    EXPECT_EQ(s.front(), '{');
    EXPECT_EQ(s.back(), '}');
    EXPECT_NE(s.find("\"Helm\":{"), std::string::npos) << s;
    EXPECT_NE(s.find("\"numTorpedo\":18"), std::string::npos) << s;
    EXPECT_NE(s.find("\"message\":\"say \\\"hi\\\"\\n\""), std::string::npos) << s;
    EXPECT_NE(s.find("\"angleTorpMOve\":[0,0,1]"), std::string::npos) << s;
    EXPECT_EQ(s.find('\n'), std::string::npos);
}

TEST_F(ConsoleTest, StoreAndInterfaceQueries) {
    // The store keeps the type with the value, and the console prints it in front. 23071.5 has an
    // exact float form, so the text comes back without rounding digits.
    world.store().setInt("gameBoat", 3);
    world.store().setFloat("posX", 23071.5f);
    EXPECT_EQ(run("store get gameBoat"), "int 3");
    EXPECT_EQ(run("store get posX"), "float 23071.5");
    EXPECT_EQ(run("store get nothing"), "absent");
    EXPECT_EQ(run("store keys"), "gameBoat posX");

    int clicks = 0;
    UiNode& b = world.ui().root().addChild("buttonCont");
    // The rectangle starts at 100,50 and is 200 by 40, so it reaches to 300,90 and the pointer at
    // 150,60 falls inside it.
    b.place({0, 0}, {100, 50}, {200, 40}, Vec2(0, 0));
    b.setImage({1, 1, 1, 1});
    b.setText("Continue", 20, {0.9f, 0.85f, 0.7f, 1});
    // The first three parts of the binding stay empty; the function in the fourth is what the
    // click runs.
    b.setButton(OperationBinding{{}, {}, {}, [&] { ++clicks; }});
    EXPECT_EQ(run("ui buttonCont"),
              "shown text=\"Continue\" colour=0.9,0.85,0.7,1 rect=100,50,200,40");
    EXPECT_EQ(run("pointer down 150 60"), "ok");
    EXPECT_EQ(run("pointer up 150 60"), "ok");
    EXPECT_EQ(clicks, 1);
    b.setActive(false);
    EXPECT_TRUE(run("ui buttonCont").starts_with("hidden "));

    // Adding 10 keeps the two sources apart: 11 means one click and one key press, where a second
    // click would give 12.
    world.keys().bind("P", OperationBinding{{}, {}, {}, [&] { clicks += 10; }});
    EXPECT_EQ(run("key P"), "ok");
    EXPECT_EQ(clicks, 11);
}

// Every command answers, and quickly: time scales from a pause to a hundredfold, waits and
// frame runs bounded so one line stays within a few seconds headless, positions and values
// finite and inside the world.
TEST_F(ConsoleTest, LimitsKeepEveryCommandAnsweringAndTheWorldFinite) {
    GameObject& boat = world.create("Igrok");
    // Without gravity the boat stays where it is placed during the many thousand frames run below,
    // so its final position can be compared exactly.
    boat.add<RigidBody>().setUseGravity(false);
    boat.add<Collider>(Collider::sphere(1));
    struct Case {
        const char* line;
        bool ok;
    };
    // The order matters, because the limits on wait and frames depend on the time scale set
    // before. At scale 1, 1000 seconds take 60 000 frames, or 60 a second. At scale 100, 12 000
    // frames cover 12 000 / 60 * 100 = 20 000 game seconds, and 1 000 000 steps over that time are
    // 50 a second, so the step limit is reached long before the frame limit.
    const Case cases[] = {
        {"timescale 0", true},
        {"wait 1", false},  // paused: game time would never pass
        {"wait 0", true},
        {"frames 10", true},
        {"timescale 0.01", true},
        {"timescale 100", true},
        {"timescale 1", true},
        {"timescale 0.009", false},
        {"timescale 100.5", false},
        {"timescale 1e-300", false},
        {"timescale 1e300", false},
        {"timescale nan", false},
        {"timescale inf", false},
        {"timescale -1", false},
        {"wait 1000", true},  // 60 000 frames at scale 1
        {"wait 1000.5", false},
        {"wait 1e300", false},
        {"wait nan", false},
        {"frames 60000", true},
        {"frames 60001", false},
        {"frames 9223372036854775807", false},
        {"timescale 100", true},
        {"frames 12000", true},  // 1 000 000 physics steps at scale 100
        {"frames 12001", false},
        {"wait 20000", true},
        {"wait 20001", false},
        {"timescale 1", true},
        {"place Igrok 100000 -100000 0 90", true},
        {"place Igrok 100001 0 0", false},
        {"place Igrok 0 -1e300 0", false},
        {"place Igrok nan 0 0", false},
        {"place Igrok 0 0 inf", false},
        {"place Igrok 0 0 0 nan", false},
        {"place Igrok 1 2 3 4e5", false},
        {"set Helm.currentDept nan", false},
        {"set Helm.currentDept inf", false},
        {"set Helm.currentDept 1e300", false},  // no float holds it
        {"set Helm.currentDept -100001", false},
        {"set Helm.currentDept -99.5", true},
        {"set Helm.angleTorpMOve 0 nan 1", false},
        {"set Helm.angleTorpMOve 0 0 1e6", false},
        {"set Helm.angleTorpMOve 1 2 3 4", false},
        {"set Helm.angleTorpMOve 1 2 3", true},
    };
    for (const Case& c : cases) {
        auto r = console.execute(c.line);
        EXPECT_EQ(!r.error, c.ok) << c.line << " -> " << r.line;
        if (!c.ok) {
            EXPECT_TRUE(r.line.starts_with("error: ")) << c.line << " -> " << r.line;
        }
    }
    // These are the values of the last accepted place and set commands, so none of the refused
    // ones after them changed anything.
    EXPECT_EQ(run("find Igrok"), "100000 -100000 0 0 90 0 active");
    EXPECT_EQ(run("get Helm.currentDept"), "-99.5");
    EXPECT_EQ(run("get Helm.angleTorpMOve"), "1 2 3");
}

// A position that is no number never reaches the boat: whether a script or physics made it,
// the body goes back to its last finite position, at rest, and the log says so.
TEST_F(ConsoleTest, ABodyNeverKeepsAPositionThatIsNoNumber) {
    GameObject& boat = world.create("Igrok");
    auto& body = boat.add<RigidBody>();
    body.setUseGravity(false);
    boat.add<Collider>(Collider::sphere(1));
    EXPECT_EQ(run("place Igrok 10 0 20"), "ok");
    // Frames run at the good position first, so the body has a finite place to go back to.
    EXPECT_EQ(run("frames 2"), "ok");
    testing::internal::CaptureStderr();
    // The first way in: a script writes the bad position directly.
    boat.setPosition({std::nan(""), 0, 0});
    EXPECT_EQ(run("frames 2"), "ok");
    // The second way in: the position is finite again, but moving by this velocity would make it
    // not a number in the next step. The velocity has to be cleared as well, or the fault would
    // return in every later step.
    body.setVelocity(Vec3(std::nan(""), 0, 0));
    EXPECT_EQ(run("frames 2"), "ok");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run("find Igrok"), "10 0 20 0 0 0 active");
    EXPECT_NE(log.find("Igrok a position that is not a number; put back at 10 0 20"),
              std::string::npos)
        << log;
}

TEST(ConsoleSplit, QuotedWordsKeepSpaces) {
    auto w = Console::split("set  A.b \"two words\"\t3");
    // Stops the test here if the count is wrong, since the lines below index into the vector. The
    // four words are set, A.b, the quoted pair and 3; a run of spaces or a tab separates just as
    // one space does.
    ASSERT_EQ(w.size(), 4u);
    // The quotes stay part of the word, so the code that reads the value can still tell quoted
    // text from a bare word.
    EXPECT_EQ(w[2], "\"two words\"");
    EXPECT_EQ(w[3], "3");
    EXPECT_TRUE(Console::split("   ").empty());
}

}  // namespace
}  // namespace tf
