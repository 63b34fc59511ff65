/*
 * Checks how the asset folder is chosen, in three stages. A table of made-up paths first pins the
 * order of the candidate folders, which needs no files on disk. The search is then run over a
 * temporary tree where each test creates the files it wants found. The last tests go through the
 * environment switch and the folders the test program was really built with. The search takes the
 * first candidate that holds the requested file, so the order checked in the table decides which
 * copy is read.
 */
#include "engine/asset_folder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <random>

#include "tinfish_asset_places.hpp"

namespace {

namespace fs = std::filesystem;
using tf::AssetPlaces;

// The name becomes the last part of the generated test's name, so it has to be unique and made of
// letters, digits or underscores.
struct CandidateCase {
    const char* name;
    AssetPlaces places;
    std::vector<fs::path> expected;
};

class AssetFolderCandidates : public testing::TestWithParam<CandidateCase> {};

// The whole vectors are compared, so an extra, missing, repeated or swapped folder fails the case.
TEST_P(AssetFolderCandidates, AreTriedInOrder) {
    EXPECT_EQ(tf::assetFolderCandidates(GetParam().places), GetParam().expected);
}

// These two are shared by the cases below. With the program in /r/usr/bin, the neighbouring
// share/tinfish is the configured folder itself, which is how the duplicate case arises.
const fs::path kConfigured = "/r/usr/share/tinfish";
const fs::path kSource = "/r/src/tinfish/assets";

// Places are given as program folder, build tree, configured folder and source assets. From
// /r/opt/game/bin come bin/assets and then ../share/tinfish, that is /r/opt/game/share/tinfish.
// The trailing slash in one case must not change the parent folder that is worked out, and an
// empty path adds no candidate.
INSTANTIATE_TEST_SUITE_P(
    Places, AssetFolderCandidates,
    testing::Values(
        CandidateCase{
            "InstalledProgram",
            {"/r/opt/game/bin", "/r/src/tinfish/build", kConfigured, kSource},
            {"/r/opt/game/bin/assets", "/r/opt/game/share/tinfish", kConfigured, kSource}},
        // Tests and the game started from the build read what they were built with, even
        // where an older copy of the game is installed.
        CandidateCase{
            "ProgramInItsBuildTree",
            {"/r/src/tinfish/build/tests/engine", "/r/src/tinfish/build", kConfigured, kSource},
            {kSource, "/r/src/tinfish/build/tests/engine/assets",
             "/r/src/tinfish/build/tests/share/tinfish", kConfigured}},
        CandidateCase{
            "BuildTreeItself",
            {"/r/src/tinfish/build/", "/r/src/tinfish/build", kConfigured, kSource},
            {kSource, "/r/src/tinfish/build/assets", "/r/src/tinfish/share/tinfish", kConfigured}},
        // A folder whose name only begins like the build tree's is not in it.
        CandidateCase{"BesideTheBuildTree",
                      {"/r/src/tinfish/build-old", "/r/src/tinfish/build", kConfigured, kSource},
                      {"/r/src/tinfish/build-old/assets", "/r/src/tinfish/share/tinfish",
                       kConfigured, kSource}},
        CandidateCase{"SourceTreeLeftOut",
                      {"/r/src/tinfish/build", "/r/src/tinfish/build", kConfigured, ""},
                      {"/r/src/tinfish/build/assets", "/r/src/tinfish/share/tinfish", kConfigured}},
        CandidateCase{"AtTheConfiguredPrefixEachFolderOnce",
                      {"/r/usr/bin", "/r/src/tinfish/build", kConfigured, kSource},
                      {"/r/usr/bin/assets", kConfigured, kSource}},
        CandidateCase{"ProgramFolderUnknown",
                      {"", "/r/src/tinfish/build", kConfigured, kSource},
                      {kConfigured, kSource}}),
    [](const testing::TestParamInfo<CandidateCase>& i) { return std::string(i.param.name); });

class AssetFolderSearch : public testing::Test {
  protected:
    // The random number together with the process id keeps test processes running side by side out
    // of each other's trees. Nothing is created until a test does so.
    fs::path root =
        fs::temp_directory_path() / ("tinfish-assets-" + std::to_string(std::random_device{}()) +
                                     "-" + std::to_string(getpid()));
    void TearDown() override { fs::remove_all(root); }

    // The parent folders come first, because an ofstream does not create them and would fail to
    // open without any exception.
    static void touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x\n";
    }
    // The program folder lies outside the build folder, so the source tree comes last:
    // prefix/bin/assets, prefix/share/tinfish, configured, source.
    AssetPlaces places() const {
        return {root / "prefix" / "bin", root / "build", root / "configured", root / "source"};
    }
};

TEST_F(AssetFolderSearch, TakesTheFirstFolderHoldingTheFile) {
    // The folder beside the program has a terrain folder but not the file; the prefix has it.
    fs::create_directories(root / "prefix" / "bin" / "assets" / "terrain");
    // All three later candidates hold the file, so only the order can make the prefix win.
    touch(root / "prefix" / "share" / "tinfish" / "terrain" / "heights.txt");
    touch(root / "configured" / "terrain" / "heights.txt");
    touch(root / "source" / "terrain" / "heights.txt");
    const tf::AssetFolder found = tf::findAssetFolder("terrain/heights.txt", places());
    EXPECT_EQ(found.folder, root / "prefix" / "share" / "tinfish");
    EXPECT_TRUE(found.error.empty());

    // Once the first candidate holds the file too, the same call gives a different answer, so an
    // earlier result must not be remembered between calls.
    touch(root / "prefix" / "bin" / "assets" / "terrain" / "heights.txt");
    EXPECT_EQ(tf::findAssetFolder("terrain/heights.txt", places()).folder,
              root / "prefix" / "bin" / "assets");
}

TEST_F(AssetFolderSearch, FallsBackToTheSourceTree) {
    touch(root / "source" / "terrain" / "heights.txt");
    EXPECT_EQ(tf::findAssetFolder("terrain/heights.txt", places()).folder, root / "source");
}

TEST_F(AssetFolderSearch, NoneHoldingItSaysWhatAndWhere) {
    // A folder of that name is not the file.
    fs::create_directories(root / "source" / "terrain" / "heights.txt");
    const tf::AssetFolder found = tf::findAssetFolder("terrain/heights.txt", places());
    EXPECT_FALSE(found.found());
    EXPECT_NE(found.error.find("terrain/heights.txt"), std::string::npos) << found.error;
    // Each folder is looked for from the place where the previous one was found, which checks the
    // order as well as the presence. After a miss the position stays put, so the remaining folders
    // are still checked.
    std::size_t at = 0;
    for (const fs::path& folder : tf::assetFolderCandidates(places())) {
        const std::size_t next = found.error.find(folder.string(), at);
        EXPECT_NE(next, std::string::npos)
            << folder << " missing or out of order in: " << found.error;
        if (next != std::string::npos) at = next;
    }
}

// The environment switch that leaves the source tree out, as the install test uses it.
class SourceTreeSwitch : public testing::Test {
  protected:
    // The value is copied into a string because the pointer from getenv may not outlive the setenv
    // and unsetenv calls in the tests.
    void SetUp() override {
        if (const char* v = getenv(kName)) saved = v;
    }
    void TearDown() override {
        if (saved)
            setenv(kName, saved->c_str(), 1);
        else
            unsetenv(kName);
    }
    static constexpr const char* kName = "TINFISH_NO_SOURCE_ASSETS";
    // Empty when the variable was unset, which differs from set to an empty string; TearDown needs
    // the difference to restore it exactly.
    std::optional<std::string> saved;
};

TEST_F(SourceTreeSwitch, OnlyAYesLeavesTheSourceTreeOut) {
    struct {
        const char* value;  // nullptr: unset
        bool sourceUsed;
    } cases[] = {{nullptr, true}, {"", true}, {"0", true}, {"1", false}, {"yes", false}};
    for (const auto& c : cases) {
        if (c.value)
            setenv(kName, c.value, 1);
        else
            unsetenv(kName);
        // The places are asked for again in each round, after the variable has changed, so the
        // switch has to be read at every call and not once per process.
        const AssetPlaces p = AssetPlaces::ofThisProgram();
        EXPECT_EQ(p.sourceAssets, c.sourceUsed ? fs::path(tf::kSourceAssetFolder) : fs::path())
            << (c.value ? c.value : "(unset)");
    }
}

TEST_F(SourceTreeSwitch, AProgramInTheBuildTreeReadsTheSourceTreesTerrain) {
    // The switch may be set in the environment the tests run in, and would then take the source
    // tree out of the candidates.
    unsetenv(kName);
    const tf::AssetFolder found = tf::findAssetFolder("terrain/baltic_heights.txt");
    ASSERT_TRUE(found.found()) << found.error;
    // Both sides are made canonical, so symbolic links or dot-dot parts in either spelling do not
    // make the same folder look different.
    EXPECT_EQ(fs::weakly_canonical(found.folder),
              fs::weakly_canonical(fs::path(TINFISH_SOURCE_DIR) / "assets"));
}

}  // namespace
