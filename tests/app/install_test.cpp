// `cmake --install` into a fresh prefix, and the installed game run from there, away from the
// source tree: it must find its own assets, and a desktop entry and icons must be in place.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "program_run.hpp"
#include "tinfish_asset_places.hpp"

namespace {

namespace fs = std::filesystem;
using tf::app_test::ProgramRun;
using tf::app_test::slurp;

// Runs `command` in `folder` with standard output and error caught.
ProgramRun runIn(const fs::path& folder, const std::string& command) {
    // The shell changes folder, not the test process, and `&&` keeps the command from running
    // elsewhere if that fails. The output paths must be absolute, since they are opened after the
    // cd.
    return tf::app_test::runCaught("cd '" + folder.string() + "' && " + command, folder / "out.txt",
                                   folder / "err.txt");
}

class InstalledGame : public testing::Test {
  protected:
    // Declared before `prefix` and `work`, which are built from it: members are initialised in the
    // order they are declared.
    fs::path root =
        fs::temp_directory_path() / ("tinfish-install-" + std::to_string(std::random_device{}()) +
                                     "-" + std::to_string(getpid()));
    fs::path prefix = root / "prefix";
    fs::path work = root / "work";  // the folder the game is started in

    void SetUp() override {
        // Also creates `root`. It must come before runIn, which enters this folder and writes its
        // output files there.
        fs::create_directories(work);
        const ProgramRun install =
            runIn(work, std::string("'") + CMAKE_COMMAND + "' --install '" + TINFISH_BUILD_DIR +
                            "' --prefix '" + prefix.string() + "'");
        // A fatal failure in SetUp makes googletest skip the test's body, so no test runs against
        // half an installation; TearDown still clears up.
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
        std::ofstream(work / "script.txt") << script;
    }
    void TearDown() override { fs::remove_all(root); }

    // Soundings over land by the harbour and out at sea, then the end of the run.
    const std::string script = "sounding 0 0\nsounding 5000 5000\nquit\n";

    // The game at `binary`, headless, with the source tree's assets out of its reach.
    ProgramRun play(const fs::path& binary) {
        // Set in front of the command, the variable holds for this one process only. The script is
        // named relative to `work`, where SetUp wrote it.
        return runIn(work, "TINFISH_NO_SOURCE_ASSETS=1 '" + binary.string() +
                               "' --headless --seed 1 --data-dir '" + (root / "data").string() +
                               "' --script script.txt");
    }
    // What the game built here says, reading the source tree.
    std::string fromTheBuild() {
        const ProgramRun r =
            runIn(work, "'" + std::string(TINFISH_BINARY) + "' --headless --seed 1 --data-dir '" +
                            (root / "data").string() + "' --script script.txt");
        // A fatal assertion needs a function returning void, so a failure here is recorded and the
        // output is still returned.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
};

TEST_F(InstalledGame, FindsItsTerrainInItsPrefixWhereverThePrefixIs) {
    const std::string expected = fromTheBuild();
    // This is what a flat sea answers. If the build gave it too, an installed game that found no
    // terrain would match and the test would prove nothing.
    ASSERT_NE(expected, "-60\n-60\nok\n") << "the build itself read no terrain";
    for (const char* where : {"prefix", "moved"}) {
        if (std::string(where) == "moved") {
            // The second pass renames the whole prefix, so a path fixed at install time would now
            // lead nowhere. The member is changed as well, so that play() starts the moved binary.
            fs::rename(prefix, root / "moved");
            prefix = root / "moved";
        }
        const ProgramRun r = play(prefix / "bin" / "tinfish");
        EXPECT_EQ(r.exitCode, 0) << where << ": " << r.err;
        EXPECT_EQ(r.out, expected) << where << ": " << r.err;
        EXPECT_EQ(r.err.find("terrain"), std::string::npos) << where << ": " << r.err;
    }
}

TEST_F(InstalledGame, FindsAssetsUnpackedBesideTheBinary) {
    const std::string expected = fromTheBuild();
    const fs::path unpacked = root / "unpacked";
    fs::create_directories(unpacked);
    fs::copy_file(prefix / "bin" / "tinfish", unpacked / "tinfish");
    // Moved rather than copied, so the prefix keeps no assets that the unpacked binary could fall
    // back on.
    fs::rename(prefix / "share" / "tinfish", unpacked / "assets");
    const ProgramRun r = play(unpacked / "tinfish");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, expected) << r.err;
}

TEST_F(InstalledGame, WithoutItsTerrainSaysWhereItLookedAndSailsAFlatSea) {
    // Removing the terrain from the test's prefix does not touch a game installed on the machine,
    // whose terrain could still be found.
    if (fs::exists(fs::path(tf::kInstalledAssetFolder) / "terrain" / "baltic_heights.txt"))
        GTEST_SKIP() << "a game installed at " << tf::kInstalledAssetFolder << " holds the terrain";
    // Only the terrain goes; the rest of the asset folder stays. The run must still end with 0,
    // both soundings giving the same depth.
    fs::remove_all(prefix / "share" / "tinfish" / "terrain");
    const ProgramRun r = play(prefix / "bin" / "tinfish");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "-60\n-60\nok\n");
    EXPECT_NE(r.err.find("no asset folder holds terrain/baltic_heights.txt"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find((prefix / "bin" / "assets").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find((prefix / "share" / "tinfish").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the sea is flat"), std::string::npos) << r.err;
}

TEST_F(InstalledGame, DesktopEntryAndIconsFollowTheXdgLayout) {
    const fs::path entry = prefix / "share" / "applications" / "tinfish.desktop";
    const std::string text = slurp(entry);
    ASSERT_FALSE(text.empty()) << entry << " missing";
    // The newlines on both sides make each a whole-line match: "GenericName=Tinfish" would not
    // pass for "Name=Tinfish". The header has none in front, as it may open the file.
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nName=Tinfish\n",
                             "\nExec=tinfish\n", "\nIcon=tinfish\n", "\nTerminal=false\n"})
        EXPECT_NE(text.find(line), std::string::npos) << "no line " << line;
    const std::size_t categories = text.find("\nCategories=");
    ASSERT_NE(categories, std::string::npos);
    // 12 is the length of "\nCategories=". With that text at 0 and "Game;" after it, the next
    // newline is at 17, and 17 - 0 - 12 leaves the five characters "Game;".
    const std::string list =
        text.substr(categories + 12, text.find('\n', categories + 1) - categories - 12);
    // The added semicolon lets the first category match like the later ones, while "BoardGame;"
    // does not.
    EXPECT_NE((";" + list).find(";Game;"), std::string::npos) << list;
    if (std::string(DESKTOP_FILE_VALIDATE).empty()) {
        std::printf("desktop-file-validate not installed: the entry is checked by its keys only\n");
    } else {
        const ProgramRun v =
            runIn(work, std::string("'") + DESKTOP_FILE_VALIDATE + "' '" + entry.string() + "'");
        EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
        // The validator must also be silent, so a warning that leaves its exit code at 0 still
        // fails the test.
        EXPECT_EQ(v.out + v.err, "");
    }

    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string px = std::to_string(size);
        const fs::path icon =
            prefix / "share" / "icons" / "hicolor" / (px + "x" + px) / "apps" / "tinfish.png";
        int w = 0, h = 0, channels = 0;
        // The final 4 asks for four bytes a pixel whatever the file holds, so index 3 below is the
        // alpha.
        unsigned char* pixels = stbi_load(icon.string().c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << icon << ": " << stbi_failure_reason();
        EXPECT_EQ(w, size) << icon;
        EXPECT_EQ(h, size) << icon;
        // Turns fractions of the width and height into a pixel's address, row by row. At size 16,
        // (0.99, 0.99) gives x = y = 15 and byte (15 * 16 + 15) * 4 = 1020, the last pixel.
        // Fractions must stay below 1.
        auto at = [&](double u, double v) {
            const int x = static_cast<int>(u * size), y = static_cast<int>(v * size);
            return pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                             static_cast<std::size_t>(x)) *
                                4;
        };
        auto light = [](const unsigned char* p) { return p[0] + p[1] + p[2]; };
        // A round badge: clear corners, opaque within; the boat's hull dark against the sky.
        EXPECT_EQ(at(0, 0)[3], 0) << icon;
        EXPECT_EQ(at(0.99, 0.99)[3], 0) << icon;
        const unsigned char* hull = at(0.35, 0.6);
        const unsigned char* sky = at(0.5, 0.25);
        EXPECT_EQ(hull[3], 255) << icon;
        EXPECT_EQ(sky[3], 255) << icon;
        // The sums run from 0 to 765, so the sky has to be brighter by more than 100 a channel on
        // average.
        EXPECT_GT(light(sky), light(hull) + 300) << icon;
        stbi_image_free(pixels);
    }
}

}  // namespace
