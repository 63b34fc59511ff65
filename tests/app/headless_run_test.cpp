// The tinfish program run headless, as CI and players' scripts run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using tf::app_test::ProgramRun;
using tf::app_test::slurp;

// The folder's name joins a random number and the process id, so tests running side by side do not
// write into each other's files. The caller has to remove it.
fs::path freshFolder() {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() /
                 ("tinfish-app-" + std::to_string(rd()) + std::to_string(getpid()));
    fs::create_directories(p);
    return p;
}

// Runs the program with `args`, feeding `input` on standard input.
ProgramRun runTinfish(const std::string& args, const std::string& input, const fs::path& dir) {
    fs::path in = dir / "in.txt", out = dir / "out.txt", err = dir / "err.txt";
    // The unnamed stream is closed at the end of this statement, so the input is on disk before
    // the shell opens it for the program.
    std::ofstream(in) << input;
    // The shell splits `args` into words, which is how one string such as "--seed twelve" arrives
    // as an option and its value.
    return tf::app_test::runCaught(std::string(TINFISH_BINARY) + " " + args + " <" + in.string(),
                                   out, err);
}

class HeadlessRun : public testing::Test {
  protected:
    // Googletest builds a new fixture for each test, so each starts with an empty folder. Two runs
    // within a test reuse in.txt, out.txt and err.txt, but a ProgramRun already holds its text by
    // then.
    fs::path dir = freshFolder();
    // Only names the data folder; a test that puts files in it before the run must create it
    // first.
    std::string dataArgs() { return "--headless --seed 1 --data-dir " + (dir / "data").string(); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(HeadlessRun, OneResultLinePerCommandOnStandardOutput) {
    // Six lines go in and four answers come out: the blank line and the comment print nothing.
    // "absent" after the error shows that, without --strict, a bad command neither ends the run
    // nor changes the exit code.
    ProgramRun r = runTinfish(
        dataArgs() + " --script -",
        "find ScriptObject\n\n# a comment\nwait 0.5\nnonsense\nstore get nothing\n", dir);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "0 0 0 0 0 0 active\nok\nerror: unknown command 'nonsense' (try help)\nabsent\n");
}

TEST_F(HeadlessRun, StrictStopsAtTheFirstError) {
    // The last wait is there to be left out: had the run gone on past the error, a second "ok"
    // would follow it.
    std::ofstream(dir / "script.txt") << "wait 0.1\nget Nobody.nothing\nwait 0.1\n";
    ProgramRun r =
        runTinfish(dataArgs() + " --strict --script " + (dir / "script.txt").string(), "", dir);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "ok\nerror: no shared field Nobody.nothing\n");
}

TEST_F(HeadlessRun, QuitEndsTheRunAndMissingScriptIsReported) {
    ProgramRun q = runTinfish(dataArgs(), "quit\nwait 1\n", dir);
    EXPECT_EQ(q.exitCode, 0);
    EXPECT_EQ(q.out, "ok\n");
    // The shell empties out.txt before this run, so the "ok" of the run before cannot show up in
    // m.out.
    ProgramRun m = runTinfish(dataArgs() + " --script " + (dir / "none.txt").string(), "", dir);
    EXPECT_EQ(m.exitCode, 2);
    EXPECT_NE(m.err.find("cannot read the script"), std::string::npos) << m.err;
    EXPECT_TRUE(m.out.empty());
}

TEST_F(HeadlessRun, CommandLineHelpVersionAndMistakes) {
    struct Case {
        const char* args;
        int exitCode;
        const char* inOut;  // expected in standard output
        const char* inErr;  // expected in standard error
    } cases[] = {
        {"--help", 0, "--headless", ""},
        {"--version", 0, "Tinfish 1.8", ""},
        {"--frobnicate", 2, "", "unknown option '--frobnicate'"},
        {"--seed", 2, "", "--seed needs a value"},
        {"--seed twelve", 2, "", "--seed needs a whole number"},
        {"--bench nothing", 2, "", "no benchmark named 'nothing'"},
    };
    // These runs take their arguments from the table alone, without dataArgs(). Only a telling
    // piece of each message is looked for, so the wording around it may change.
    for (auto& c : cases) {
        ProgramRun r = runTinfish(c.args, "", dir);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
        EXPECT_NE(r.out.find(c.inOut), std::string::npos) << c.args << ": " << r.out;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST_F(HeadlessRun, DamagedSaveIsKeptAsideAndTheGameGoesOn) {
    // An output stream does not create missing folders, so without this the damaged file would
    // never be written.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "tinfish.db") << "this is not a database at all, just words";
    ProgramRun r = runTinfish(dataArgs(), "store keys\n", dir);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.out.starts_with("error")) << r.out;  // a fresh store took its place
    EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
    // Exactly one file may carry the damaged name, and it must hold the old bytes unchanged. The
    // live tinfish.db lacks the longer prefix and is not counted.
    int kept = 0;
    for (auto& e : fs::directory_iterator(dir / "data"))
        if (e.path().filename().string().starts_with("tinfish.db.damaged")) {
            ++kept;
            EXPECT_EQ(slurp(e.path()), "this is not a database at all, just words");
        }
    EXPECT_EQ(kept, 1);
}

// A career saved by one run, its save then cut by a byte: the next run comes back with the
// last good save and says so in the window (the banner) and on standard error, with one
// prefix, in the player's language.
TEST_F(HeadlessRun, ASaveCutShortComesBackFromItsBackupWithANotice) {
    ProgramRun first = runTinfish(dataArgs() + " --script -",
                                  "call MenuScript.buttonLng\nset MenuScript.allTonn 7500\n"
                                  "call MenuScript.saveGame\n",
                                  dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const fs::path save = dir / "data" / "tinfish.db";
    // Checked before the cut: without this backup the second run would have nothing to come back
    // to.
    ASSERT_TRUE(fs::exists(dir / "data" / "tinfish.db.backup-1"));
    fs::resize_file(save, fs::file_size(save) - 1);

    ProgramRun r =
        runTinfish(dataArgs() + " --script -", "store get allTonnSh\nui noticeBanner\n", dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("int 7500\n"), std::string::npos) << r.out;
    // The language button took the player from English to Russian.
    EXPECT_NE(r.out.find("shown text=\"Сохранение было повреждено; игра восстановлена"),
              std::string::npos)
        << r.out;
    // A search backwards from position 0 can match only there, so this asks that the text begins
    // with the message. The next check starts at 1, past that prefix, and fails if a second one
    // follows.
    EXPECT_EQ(r.err.rfind("tinfish: Сохранение было повреждено", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find("tinfish:", 1), std::string::npos) << r.err;
}

TEST_F(HeadlessRun, ASecondCopyOnTheSameSaveIsRefusedWithAMessage) {
    fs::path data = dir / "data";
    fs::create_directories(data);
    // The first copy waits on a pipe that stays open until we close it.
    std::string first = std::string(TINFISH_BINARY) + " --headless --data-dir " + data.string() +
                        " >/dev/null 2>&1";
    // Opened for writing, the pipe is the first copy's standard input. With no --script it reads
    // its commands there and stays alive between them.
    FILE* running = popen(first.c_str(), "w");
    ASSERT_NE(running, nullptr);
    std::fputs("wait 0.1\n", running);
    // The pipe's stream is buffered; unflushed, the command could stay in this process.
    std::fflush(running);
    // Give it a moment to take the lock.
    for (int i = 0; i < 100 && !fs::exists(data / "tinfish.db"); ++i) usleep(20000);
    // The loop above waits up to 2 seconds (100 times 20 ms) for the save file. Its appearing does
    // not prove the lock is held, hence this further tenth of a second.
    usleep(100000);
    ProgramRun second = runTinfish("--headless --data-dir " + data.string(), "quit\n", dir);
    // Sent only after the second copy has finished, so the two overlap. pclose then waits for the
    // first to end, before TearDown removes the folder it uses.
    std::fputs("quit\n", running);
    pclose(running);
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.err.find("Another copy of Tinfish"), std::string::npos) << second.err;
}

}  // namespace
