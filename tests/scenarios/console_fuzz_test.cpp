// The console against random lines on the whole game: every line gets one answer line, no
// line crashes or hangs the game, and the player's boat keeps a finite position throughout.
// A fixed number of seeded lines, so a failure is found again by its line number; the
// sanitizer build in CI runs it like every other test.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/shared_fields.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

// Kills the test with the line that would not finish: a hang must not pass as a slow run.
class Watchdog {
  public:
    // The limit runs from construction, so the first line must start within it as well.
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            // The flag changes under the mutex, so watch() cannot test it, miss the change and
            // then sleep through the wake-up. The inner block drops the lock before join():
            // watch() needs the mutex to wake, and holding it here would deadlock.
            std::lock_guard lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    // Call it before each line. The new serial restarts the limit, and because the serial is
    // compared rather than the text, two equal lines in a row still count as progress.
    void lineStarts(const std::string& line) {
        std::lock_guard lock(m_);
        line_ = line;
        ++serial_;
        cv_.notify_all();
    }

  private:
    void watch() {
        std::unique_lock lock(m_);
        while (!done_) {
            // Taken afresh on each turn, so every wait asks whether anything has started since the
            // last wake-up.
            const auto seen = serial_;
            // With a predicate, wait_for returns the predicate's value, so early wake-ups are
            // absorbed and false means the whole limit passed with neither a new line nor the end
            // of the test.
            if (!cv_.wait_for(lock, limit_, [&] { return done_ || serial_ != seen; })) {
                std::fprintf(stderr, "console line never answered: %s\n", line_.c_str());
                // The main thread is stuck inside execute() and cannot be made to return, so the
                // whole process ends here.
                std::abort();
            }
        }
    }
    std::chrono::seconds limit_;
    std::mutex m_;
    std::condition_variable cv_;
    std::string line_;
    unsigned long serial_ = 0;
    bool done_ = false;
    // Declared last because members are built in this order: the thread enters watch() at once and
    // needs the mutex, the condition and the flags to exist already.
    std::thread thread_;
};

// Builds lines from its own generator, so a "seed 7" line sent to the game cannot change which
// lines follow. Adding a word, a case or a draw shifts every later line, and old line numbers then
// point elsewhere.
class LineMaker {
  public:
    // The field names are copied once, so the shared fields must be registered before a maker is
    // built; with no names, qualified() uses just its fixed list.
    explicit LineMaker(unsigned seed) : rng_(seed) { fields_ = SharedFields::instance().names(); }

    std::string line() {
        // Twelve equally likely shapes: 0 to 10 have their own case and 11 falls to the default,
        // which is mostly an unknown command.
        switch (pick(12)) {
            case 0:
                return "call " + qualified(true);
            case 1:
                return "get " + qualified(false);
            case 2:
                return "set " + qualified(false) + " " + value() + maybe(" " + value());
            case 3:
                return "wait " + duration();
            case 4:
                return "frames " + duration();
            case 5:
                return "timescale" + maybe(" " + scale());
            case 6:
                return "place " + path() + " " + number() + " " + number() + " " + number() +
                       maybe(" " + number());
            case 7:
                return "pointer " + oneOf({"down", "drag", "up", "left"}) + " " + number() + " " +
                       number();
            case 8:
                return oneOf({"find ", "ui ", "store get ", "key "}) + word();
            case 9:
                return oneOf({"state", "store keys", "help", "seed 7", "screenshot x.png"});
            case 10:
                return noise();
            default:
                return word() + " " + word() + maybe(" " + value());
        }
    }

  private:
    // Gives 0 to n - 1. n must be at least 1, since 0 - 1 wraps to the largest unsigned value.
    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }
    std::string oneOf(std::initializer_list<const char*> words) {
        auto it = words.begin();
        std::advance(it, pick(static_cast<unsigned>(words.size())));
        return *it;
    }
    // The argument is built before the coin is tossed, so its draws are spent even when the text
    // is dropped.
    std::string maybe(const std::string& s) { return pick(2) ? s : ""; }
    std::string number() {
        // Beside plain values stand the ones parsers trip on: 2147483648 and -2147483649 lie one
        // past the 32-bit range, 9223372036854775808 one past the 64-bit range, and "1e" lacks its
        // exponent digits.
        static const char* const kNumbers[] = {"0",
                                               "-0",
                                               "1",
                                               "0.5",
                                               "2.5",
                                               "-1",
                                               "1e-300",
                                               "1e300",
                                               "nan",
                                               "-nan",
                                               "inf",
                                               "-inf",
                                               "1e6",
                                               "99999",
                                               "100001",
                                               "23071.43",
                                               "1776.689",
                                               "180",
                                               "0.01",
                                               "100",
                                               "0x10",
                                               "1e",
                                               "",
                                               "abc",
                                               "2147483648",
                                               "-2147483649",
                                               "9223372036854775808",
                                               "3",
                                               "0.009",
                                               "30",
                                               "1.5e2"};
        return kNumbers[pick(std::size(kNumbers))];
    }
    // Waits and frame counts: the bounds and what lies beyond them, but only short runs that
    // pass, so the whole test stays quick under the sanitizers.
    std::string duration() {
        static const char* const kDurations[] = {
            "0",      "-0",    "0.02",  "0.5",    "1",          "-1",
            "1e-300", "1e300", "nan",   "inf",    "1e6",        "1e",
            "abc",    "",      "60001", "100001", "2147483648", "9223372036854775808"};
        return kDurations[pick(std::size(kDurations))];
    }
    // Slow time makes every wait many frames long: the limits test covers 0.01 itself.
    std::string scale() {
        return oneOf({"0", "1", "2", "100", "55", "0.009", "100.5", "1e-300", "1e300", "nan", "-1",
                      "abc", "", "-0"});
    }
    std::string value() {
        switch (pick(4)) {
            case 0:
                return number();
            case 1:
                // Besides the plain words there is a closed quotation, a single unpaired quote,
                // and a quote, a backslash and a quote.
                return oneOf({"true", "false", "maybe", "\"quoted text\"", "\"", "\"\\\""});
            case 2:
                return number() + " " + number() + " " + number();
            default:
                return word();
        }
    }
    std::string qualified(bool operation) {
        // Three times in four a registered name is used, so that many lines get past the name
        // lookup and reach real fields.
        if (!fields_.empty() && pick(4) != 0) {
            std::string f = fields_[pick(static_cast<unsigned>(fields_.size()))];
            // Keeps the part up to the dot and puts a random word after it:
            // "ButtonManager.healtBody" has its dot at 13, so 14 characters stay and "keyEscape"
            // makes "ButtonManager.keyEscape". Without a dot, npos + 1 wraps to 0 and the word
            // stands alone.
            if (operation) f = f.substr(0, f.find('.') + 1) + word();
            return f;
        }
        return oneOf({"MenuScript.", ".x", "NoSuch.thing", "MenuScript", "a.b.c"}) + word();
    }
    std::string path() {
        return oneOf({"Igrok", "ScriptObject", "Igrok/Per/Periscope", "Nothing", "Main Camera"});
    }
    std::string word() {
        // Real operations and keys are mixed with an empty word, non-ASCII bytes and "a b", whose
        // space adds one more argument to the line.
        static const char* const kWords[] = {"saveGame",
                                             "loadGame",
                                             "newGame",
                                             "buttonNew",
                                             "confirmNew",
                                             "buttonContinue",
                                             "buttonLng",
                                             "buttonDiff",
                                             "pressTutorial",
                                             "rightTutorial",
                                             "exitTutorial",
                                             "keyEscape",
                                             "keyEnter",
                                             "offMenu",
                                             "onMenu",
                                             "demageSheep",
                                             "demageAir",
                                             "endConvoi",
                                             "P",
                                             "Escape",
                                             "1",
                                             "6",
                                             "F1",
                                             "Q",
                                             "E",
                                             "noticeBanner",
                                             "buttonCont",
                                             "Ling",
                                             "gameBoat",
                                             "",
                                             "x",
                                             "\xff\xfe",
                                             "\xd0\x9f",
                                             "a b"};
        return kWords[pick(std::size(kWords))];
    }
    std::string noise() {
        std::string s(pick(40), ' ');
        // Any byte may come up, zero and newline included, in a line of 0 to 39 bytes.
        for (char& c : s) c = static_cast<char>(pick(256));
        return s;
    }

    std::mt19937 rng_;
    std::vector<std::string> fields_;
};

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(ConsoleFuzz, RandomLinesAlwaysGetOneAnswerAndKeepTheWorldFinite) {
    constexpr int kLines = 20000;
    // Must come before the LineMaker below, which reads the registered names.
    content::registerSharedFields();
    WorldOptions o;
    o.seed = 1905;
    o.physicsBudgetSeconds = 0;
    World world(std::move(o));
    content::buildGameScene(world);
    Console console(world);
    content::addConsoleCommands(world, console);
    world.advance(0.5);

    LineMaker maker(20261224);
    // The 120 s are for one line, not for the whole run. Being declared after the world and the
    // console, the watchdog is joined before they are torn down.
    Watchdog watchdog(std::chrono::seconds(120));
    int answered = 0, errors = 0;
    for (int i = 0; i < kLines; ++i) {
        const std::string line = maker.line();
        SCOPED_TRACE("line " + std::to_string(i) + ": " + line);
        // Comes before execute(): told any later, the watchdog would blame the previous line for a
        // hang.
        watchdog.lineStarts(line);
        const Console::Result r = console.execute(line);
        ++answered;
        errors += r.error;
        // Noise can hold a newline, so an answer that echoed its input raw would break the rule of
        // one answer line.
        ASSERT_EQ(r.line.find('\n'), std::string::npos);
        if (r.error) {
            ASSERT_TRUE(r.line.starts_with("error: ")) << r.line;
        }
        // Looked up again after every line, since a line may replace or destroy an object and a
        // kept pointer would dangle. An absent object is skipped.
        for (const char* name : {"Igrok", "ScriptObject"})
            if (GameObject* g = world.findIncludingHidden(name)) {
                ASSERT_TRUE(finite(g->position())) << name;
            }
    }
    // The error count is only printed: how many random lines are refused depends on the word lists
    // and is no measure of success.
    std::printf("console fuzz: %d lines, %d answered (%d of them errors)\n", kLines, answered,
                errors);
    EXPECT_EQ(answered, kLines);
}

}  // namespace
}  // namespace tf
