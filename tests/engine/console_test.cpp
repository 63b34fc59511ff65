// The console as tests and players type it: one result line per command, errors as lines.
#include <gtest/gtest.h>

#include "engine/console.hpp"
#include "engine/shared_fields.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

struct Helm {
    static inline float currentDept = 0;
    static inline int numTorpedo = 0;
    static inline bool alive = false;
    static inline std::string message;
    static inline Vec3 angleTorpMOve{0};
};

class Helmsman : public Script<Helmsman> {
public:
    static constexpr std::string_view kClassName = "Helmsman";
    static std::span<const Operation<Helmsman>> operations() {
        static const Operation<Helmsman> ops[] = {{"fire", &Helmsman::fire}};
        return ops;
    }
    void fire() { --Helm::numTorpedo; }
};

class ConsoleTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& f = SharedFields::instance();
        f.field("Helm", "currentDept", &Helm::currentDept, -0.47f);
        f.field("Helm", "numTorpedo", &Helm::numTorpedo, 18);
        f.field("Helm", "alive", &Helm::alive, true);
        f.field("Helm", "message", &Helm::message, std::string());
        f.field("Helm", "angleTorpMOve", &Helm::angleTorpMOve, Vec3(0, 0, 1));
    }
    static void TearDownTestSuite() { SharedFields::instance().clear(); }

    World world;
    Console console{world};
    std::string run(std::string_view line) { return console.execute(line).line; }
};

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
    };
    for (auto& c : cases) EXPECT_EQ(run(c.command), c.expected) << c.command;
}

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
    GameObject& so = world.create("ScriptObject");
    so.add<Helmsman>();
    EXPECT_EQ(run("call Helmsman.fire"), "ok");
    EXPECT_EQ(Helm::numTorpedo, 17);

    GameObject& igrok = world.create("Igrok");
    GameObject& per = world.create("Per", &igrok);
    world.create("Periscope", &per).setLocalPosition({0, 2, 0});
    EXPECT_EQ(run("place Igrok 23071.43 -0.47 1776.689 90"), "ok");
    EXPECT_EQ(run("find Igrok/Per/Periscope"), "23071.43 1.53 1776.689 0 90 0 active");
    per.setActive(false);
    EXPECT_EQ(run("find Igrok/Per/Periscope"), "23071.43 1.53 1776.689 0 90 0 inactive");
    EXPECT_EQ(run("find Nothing/Here"), "absent");

    EXPECT_EQ(run("wait 2"), "ok");
    EXPECT_NEAR(world.clock().time, 2.0, 1e-9);
    EXPECT_EQ(run("timescale 0"), "ok");
    EXPECT_EQ(run("frames 30"), "ok");
    EXPECT_NEAR(world.clock().time, 2.0, 1e-9);
    EXPECT_EQ(run("timescale"), "0");
    EXPECT_TRUE(console.execute("quit").quit);
}

TEST_F(ConsoleTest, StateIsOneJsonObjectGroupedByClass) {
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
    world.store().setInt("gameBoat", 3);
    world.store().setFloat("posX", 23071.5f);
    EXPECT_EQ(run("store get gameBoat"), "int 3");
    EXPECT_EQ(run("store get posX"), "float 23071.5");
    EXPECT_EQ(run("store get nothing"), "absent");
    EXPECT_EQ(run("store keys"), "gameBoat posX");

    int clicks = 0;
    UiNode& b = world.ui().root().addChild("buttonCont");
    b.place({0, 0}, {100, 50}, {200, 40}, Vec2(0, 0));
    b.setImage({1, 1, 1, 1});
    b.setText("Continue", 20, {0.9f, 0.85f, 0.7f, 1});
    b.setButton(OperationBinding{{}, {}, {}, [&] { ++clicks; }});
    EXPECT_EQ(run("ui buttonCont"), "shown text=\"Continue\" colour=0.9,0.85,0.7,1 rect=100,50,200,40");
    EXPECT_EQ(run("pointer down 150 60"), "ok");
    EXPECT_EQ(run("pointer up 150 60"), "ok");
    EXPECT_EQ(clicks, 1);
    b.setActive(false);
    EXPECT_TRUE(run("ui buttonCont").starts_with("hidden "));

    world.keys().bind("P", OperationBinding{{}, {}, {}, [&] { clicks += 10; }});
    EXPECT_EQ(run("key P"), "ok");
    EXPECT_EQ(clicks, 11);
}

TEST(ConsoleSplit, QuotedWordsKeepSpaces) {
    auto w = Console::split("set  A.b \"two words\"\t3");
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[2], "\"two words\"");
    EXPECT_EQ(w[3], "3");
    EXPECT_TRUE(Console::split("   ").empty());
}

}  // namespace
}  // namespace tf
