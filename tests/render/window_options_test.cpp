/*
 * Runs the window's command-line parser on one option at a time and checks how many arguments it
 * used, the values it stored and the error it gave. A helper turns strings into the argv form that
 * the parser takes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/render/window_app.hpp"

namespace tf {
namespace {

struct Parsed {
    // Arguments consumed, counting the option and its value: 2 for "--size 1920x1080", 0 for an
    // option that isn't the window's, -1 for a refused one.
    int used;
    WindowOptions options;
    std::string error;
};

// Takes the strings by value because argv needs writable pointers, and they must outlive the call.
// Options start from their defaults each time, so nothing carries over between calls.
Parsed parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p{0, {}, {}};
    p.used = consumeWindowOption(static_cast<int>(argv.size()), argv.data(), 0, p.options, p.error);
    return p;
}

TEST(WindowOptions, ReadsEachOptionWithItsValue) {
    // The script option refuses a path that doesn't exist, so an empty file is created first and
    // removed at the end.
    const auto script = std::filesystem::temp_directory_path() / "tinfish-options-script.txt";
    std::FILE* f = std::fopen(script.string().c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);

    Parsed p = parse({"--size", "1920x1080"});
    EXPECT_EQ(p.used, 2);
    EXPECT_EQ(p.options.width, 1920);
    EXPECT_EQ(p.options.height, 1080);
    EXPECT_EQ(parse({"--fullscreen"}).options.fullscreen, 1);
    EXPECT_EQ(parse({"--windowed"}).options.fullscreen, 0);
    EXPECT_FALSE(parse({"--no-vsync"}).options.vsync);
    EXPECT_TRUE(parse({"--gles"}).options.forceGlEs);
    EXPECT_EQ(parse({"--msaa", "4"}).options.msaa, 4);
    p = parse({"--screenshot", "out.png"});
    EXPECT_EQ(p.used, 2);
    EXPECT_EQ(p.options.screenshot, "out.png");
    EXPECT_DOUBLE_EQ(parse({"--after", "2.5"}).options.screenshotAfter, 2.5);
    EXPECT_EQ(parse({"--frames", "300"}).options.maxFrames, 300);
    p = parse({"--script", script.string()});
    EXPECT_EQ(p.used, 2);
    EXPECT_EQ(p.options.script, script);
    EXPECT_EQ(parse({"--headless"}).used, 0);  // not a window option: left to the caller
    std::filesystem::remove(script);
}

TEST(WindowOptions, RefusesBadValuesWithAReason) {
    // Covers missing values, malformed or too small sizes, and numbers out of range. The "nan"
    // case matters because NaN compares false with everything, so a check for negative values
    // alone would accept it.
    const std::vector<std::vector<std::string>> bad = {
        {"--size"},          {"--size", "big"},        {"--size", "100x100"},
        {"--size", "1280x"}, {"--size", "1280x720x3"}, {"--after", "-1"},
        {"--after", "soon"}, {"--after", "nan"},       {"--msaa", "64"},
        {"--frames", "0"},   {"--screenshot"},         {"--script", "/nonexistent/script.txt"},
    };
    for (const auto& args : bad) {
        const Parsed p = parse(args);
        EXPECT_EQ(p.used, -1) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(p.error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace tf
