/*
 * Runs a short script through a real console, one step a frame, and reads back what was printed. A
 * step returns true when the script asks to quit, and finished tells whether lines are left.
 */
#include "engine/render/script_runner.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/world.hpp"

namespace tf::render {
namespace {

std::string readAll(std::FILE* f) {
    // The runner wrote to this same stream, so reading has to start again from the beginning.
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    return s;
}

TEST(ScriptRunner, RunsOneCommandAFrameAndPrintsEachResult) {
    World world;
    Console console(world);
    int calls = 0;
    console.addCommand("tick", [&](const std::vector<std::string>&) -> Console::Result {
        ++calls;
        return {"ok " + std::to_string(calls)};
    });
    ScriptRunner runner;
    runner.setLines({"# set-up", "tick", "", "   ", "tick", "bogus", "quit", "tick"});
    std::FILE* out = std::tmpfile();
    ASSERT_TRUE(out);
    EXPECT_FALSE(runner.step(console, out));
    EXPECT_EQ(calls, 1);  // the comment and blank lines cost no frame
    EXPECT_FALSE(runner.step(console, out));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(runner.step(console, out));  // the unknown command: an error line, go on
    EXPECT_TRUE(runner.step(console, out));   // quit
    // The last "tick" is still waiting behind the quit, so the script stopped early and did not
    // run out.
    EXPECT_FALSE(runner.finished());
    const std::string printed = readAll(out);
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // output begins.
    EXPECT_EQ(printed.rfind("ok 1\nok 2\nerror:", 0), 0u) << printed;
    std::fclose(out);
}

TEST(ScriptRunner, SaysWhenTheScriptCannotBeRead) {
    ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.load("/nonexistent/commands.txt", error));
    EXPECT_NE(error.find("/nonexistent/commands.txt"), std::string::npos);
    // A failed load leaves no lines to run.
    EXPECT_TRUE(runner.finished());
}

}  // namespace
}  // namespace tf::render
