// A career must survive a damaged save: a file cut short, a key read back wrong, a folder or a
// dangling link where the file should be. The damaged file is kept aside exactly as it was,
// the newest good backup comes back with a notice, and nothing is ever silently reset.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "career/menu_script.hpp"
#include "career/store_keys.hpp"
#include "content/game_scene.hpp"
#include "content/store_notices.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Memory-backed when the system has it: the sweep below opens thousands of stores, and on a
// disk the fsyncs of each open, not the checks, would take its time.
fs::path makeTempFolder(const char* what) {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / (std::string("tinfish-") + what + "-XXXXXX")).string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// Runs SQL on a store file from outside, as another program (or a bad disk) would.
void rawSql(const fs::path& db, const std::string& sql) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(c, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(c);
}

// The data folder's file names, with the time in a kept file's name replaced by "<time>".
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string n = e.path().filename().string();
        if (auto at = n.find(".damaged-"); at != std::string::npos)
            n = n.substr(0, at) + ".damaged-<time>";
        names.insert(n);
    }
    return names;
}

// The kept file itself, not the SQLite companions that travel with it.
fs::path keptFile(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        if (n.find(".damaged-") != std::string::npos && !n.ends_with("-wal") &&
            !n.ends_with("-shm") && !n.ends_with("-journal"))
            return e.path();
    }
    return {};
}

// A real career saved by the game: a first run, then a ship sunk and saved, in `folder`.
// Afterwards backup-1 holds the second save and backup-2 the first.
void playAndSave(const fs::path& folder, int tonnage) {
    auto opened = Store::open(folder, career::keys::checkSave);
    ASSERT_TRUE(opened.store) << opened.error;
    WorldOptions o;
    o.seed = 1;
    o.store = opened.store.get();
    o.physicsBudgetSeconds = 0;
    World world(std::move(o));
    content::buildGameScene(world);
    MenuScript* menu = world.findScript<MenuScript>();
    ASSERT_NE(menu, nullptr);
    MenuScript::allTonn = tonnage;
    MenuScript::skill_motor_officer = 3;
    MenuScript::exp_motorPr = 42.5f;
    menu->saveGame();
    EXPECT_EQ(opened.store->lastError(), "");
}

class SaveRecovery : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { content::registerSharedFields(); }
    void SetUp() override { root_ = makeTempFolder("recovery"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(SaveRecovery, EveryTruncationOfARealSaveLoadsWholeOrRestoresTheBackup) {
    const fs::path made = root_ / "made";
    playAndSave(made, 7500);
    const std::string save = readBytes(made / "tinfish.db");
    const std::string backup1 = readBytes(made / "tinfish.db.backup-1");
    const std::string backup2 = readBytes(made / "tinfish.db.backup-2");
    ASSERT_GT(save.size(), 0u);
    ASSERT_FALSE(fs::exists(made / "tinfish.db.backup-3"));

    int tried = 0, loadedWhole = 0, restored = 0;
    const fs::path data = root_ / "data";
    fs::create_directories(data);
    writeBytes(data / "tinfish.db.backup-1", backup1);
    writeBytes(data / "tinfish.db.backup-2", backup2);
    for (std::size_t length = 0; length <= save.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        // The backups are only ever read; what the last case kept aside goes.
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                fs::remove(e.path());
        writeBytes(data / "tinfish.db", save.substr(0, length));
        ++tried;
        auto opened = Store::open(data, career::keys::checkSave);
        ASSERT_TRUE(opened.store) << opened.error;
        const Store& s = *opened.store;
        if (length == save.size()) {
            EXPECT_EQ(opened.what.kind, Store::Notice::Kind::None) << opened.notice;
            ++loadedWhole;
        } else {
            ASSERT_EQ(opened.what.kind, Store::Notice::Kind::Restored) << opened.notice;
            // Compared as a flag: a failure must not print eight kilobytes.
            EXPECT_TRUE(readBytes(keptFile(data)) == save.substr(0, length));
            ++restored;
        }
        // Whichever way, the whole career of the last save is there.
        ASSERT_EQ(career::keys::checkSave(s), "");
        EXPECT_EQ(s.getInt("allTonnSh"), 7500);
        EXPECT_EQ(s.getInt("sk_exp_motor"), 3);
        EXPECT_EQ(s.getFloat("exp_motor"), 42.5f);
        EXPECT_EQ(s.getInt("Ling"), 0);
    }
    std::printf(
        "truncation sweep: %d lengths tried, %d loaded whole, %d restored from the "
        "backup, %d silent resets\n",
        tried, loadedWhole, restored, tried - loadedWhole - restored);
    EXPECT_EQ(loadedWhole + restored, tried);
}

struct Damage {
    const char* what;
    bool withBackups;
    std::function<void(const fs::path& data)> apply;
    Store::Notice::Kind kind;
    std::set<std::string> filesAfter;
};

const std::set<std::string> kRestoredFiles = {"tinfish.db", "tinfish.db.damaged-<time>",
                                              "tinfish.db.backup-1", "tinfish.db.backup-2",
                                              "tinfish.lock"};
const std::set<std::string> kFreshFiles = {"tinfish.db", "tinfish.db.damaged-<time>",
                                           "tinfish.lock"};

const Damage kDamages[] = {
    {"one byte short", true,
     [](const fs::path& d) {
         const std::string b = readBytes(d / "tinfish.db");
         writeBytes(d / "tinfish.db", b.substr(0, b.size() - 1));
     },
     Store::Notice::Kind::Restored, kRestoredFiles},
    {"the language key read back as Lin and a zero byte", true,
     [](const fs::path& d) {
         rawSql(d / "tinfish.db", "UPDATE entries SET key = 'Lin' || char(0) WHERE key = 'Ling'");
     },
     Store::Notice::Kind::Restored, kRestoredFiles},
    {"a key of the snapshot missing", true,
     [](const fs::path& d) {
         rawSql(d / "tinfish.db", "DELETE FROM entries WHERE key = 'exp_mine'");
     },
     Store::Notice::Kind::Restored, kRestoredFiles},
    {"a key with the wrong type", true,
     [](const fs::path& d) {
         rawSql(d / "tinfish.db", "UPDATE entries SET type = 2, fval = 1.0 WHERE key = 'gameBoat'");
     },
     Store::Notice::Kind::Restored, kRestoredFiles},
    {"the table with the wrong columns, no backup", false,
     [](const fs::path& d) {
         fs::remove(d / "tinfish.db");
         rawSql(d / "tinfish.db", "CREATE TABLE entries (name TEXT, value BLOB)");
     },
     Store::Notice::Kind::Damaged, kFreshFiles},
    {"a folder in place of the file", true,
     [](const fs::path& d) {
         fs::remove(d / "tinfish.db");
         fs::create_directories(d / "tinfish.db" / "inside");
     },
     Store::Notice::Kind::Restored, kRestoredFiles},
    {"a dangling link in place of the file, no backup", false,
     [](const fs::path& d) {
         fs::remove(d / "tinfish.db");
         fs::create_symlink(d / "nowhere" / "tinfish.db", d / "tinfish.db");
     },
     Store::Notice::Kind::Damaged, kFreshFiles},
    {"garbage, no backup", false,
     [](const fs::path& d) { writeBytes(d / "tinfish.db", std::string(5000, '\x5a')); },
     Store::Notice::Kind::Damaged, kFreshFiles},
};

TEST_F(SaveRecovery, DamagedStoresAreKeptAsideAndTold) {
    const fs::path made = root_ / "made";
    playAndSave(made, 1800);
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        const fs::path data = root_ / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        fs::copy_file(made / "tinfish.db", data / "tinfish.db");
        if (d.withBackups) {
            fs::copy_file(made / "tinfish.db.backup-1", data / "tinfish.db.backup-1");
            fs::copy_file(made / "tinfish.db.backup-2", data / "tinfish.db.backup-2");
        }
        d.apply(data);
        const bool wasLink = fs::is_symlink(data / "tinfish.db");
        const bool wasFolder = fs::is_directory(fs::symlink_status(data / "tinfish.db"));
        const std::string damagedBytes = wasLink || wasFolder ? "" : readBytes(data / "tinfish.db");

        auto opened = Store::open(data, career::keys::checkSave);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_EQ(opened.what.kind, d.kind) << opened.notice;
        const bool restoredCareer = opened.store->getInt("allTonnSh") == 1800;
        const bool empty = opened.store->keys().empty();
        opened.store.reset();
        EXPECT_EQ(filesIn(data), d.filesAfter);

        // The damaged thing is kept exactly as it was.
        const fs::path kept = keptFile(data);
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(opened.what.kept, kept.string());
        if (wasLink)
            EXPECT_EQ(fs::read_symlink(kept), data / "nowhere" / "tinfish.db");
        else if (wasFolder)
            EXPECT_TRUE(fs::is_directory(kept / "inside"));
        else
            EXPECT_TRUE(readBytes(kept) == damagedBytes);

        // The message the player reads, with the kept file named.
        const std::string text = content::storeNoticeText(opened.what, 0);
        EXPECT_NE(text.find(kept.string()), std::string::npos) << text;
        if (d.kind == Store::Notice::Kind::Restored) {
            EXPECT_EQ(text.rfind("The save was damaged; the game was restored from " +
                                     opened.what.when + ".",
                                 0),
                      0u)
                << text;
            EXPECT_TRUE(restoredCareer);
        } else {
            EXPECT_EQ(text.rfind("The saved game could not be read;", 0), 0u) << text;
            EXPECT_TRUE(empty);
        }
        // Said in all five languages, each naming the kept file.
        for (int lng = 0; lng < 5; ++lng)
            EXPECT_NE(content::storeNoticeText(opened.what, lng).find(kept.string()),
                      std::string::npos);
    }
}

TEST_F(SaveRecovery, BackupsRotateAndTheNewestGoodOneComesBack) {
    const fs::path data = root_ / "data";
    auto opened = Store::open(data, career::keys::checkSave);
    ASSERT_TRUE(opened.store);
    {
        WorldOptions o;
        o.seed = 1;
        o.store = opened.store.get();
        World world(std::move(o));
        content::buildGameScene(world);
        MenuScript* menu = world.findScript<MenuScript>();
        ASSERT_NE(menu, nullptr);
        for (int save = 1; save <= 5; ++save) {
            MenuScript::allTonn = save * 100;
            menu->saveGame();
        }
    }
    opened.store.reset();
    auto tonnageIn = [](const fs::path& file) {
        sqlite3* c = nullptr;
        int v = -1;
        if (sqlite3_open_v2(file.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(c, "SELECT ival FROM entries WHERE key = 'allTonnSh'", -1, &s,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                v = sqlite3_column_int(s, 0);
            sqlite3_finalize(s);
        }
        sqlite3_close(c);
        return v;
    };
    // Three backups, newest first, and no more.
    EXPECT_EQ(tonnageIn(data / "tinfish.db.backup-1"), 500);
    EXPECT_EQ(tonnageIn(data / "tinfish.db.backup-2"), 400);
    EXPECT_EQ(tonnageIn(data / "tinfish.db.backup-3"), 300);
    EXPECT_FALSE(fs::exists(data / "tinfish.db.backup-4"));
    EXPECT_EQ(filesIn(data),
              (std::set<std::string>{"tinfish.db", "tinfish.db.backup-1", "tinfish.db.backup-2",
                                     "tinfish.db.backup-3", "tinfish.lock"}));

    // The save and its newest backup both damaged: the next one back comes back, and the
    // damaged backup stays where it was.
    const std::string cut = readBytes(data / "tinfish.db").substr(0, 3000);
    writeBytes(data / "tinfish.db", cut);
    writeBytes(data / "tinfish.db.backup-1", "not a save");
    auto again = Store::open(data, career::keys::checkSave);
    ASSERT_TRUE(again.store);
    EXPECT_EQ(again.what.kind, Store::Notice::Kind::Restored);
    EXPECT_EQ(again.store->getInt("allTonnSh"), 400);
    EXPECT_EQ(readBytes(data / "tinfish.db.backup-1"), "not a save");
    EXPECT_EQ(tonnageIn(data / "tinfish.db.backup-2"), 400);
    EXPECT_EQ(tonnageIn(data / "tinfish.db.backup-3"), 300);
    EXPECT_TRUE(readBytes(keptFile(data)) == cut);
}

// Text under a numeric key (written by another program) is no number: the key's new-game value
// is used and the correction is logged, as for every other value out of range.
TEST_F(SaveRecovery, TextUnderANumericKeyReadsAsItsNewGameValue) {
    struct Case {
        const char* key;
        const char* column;
        std::function<double()> field;
        double newGame;
    };
    const Case cases[] = {
        {"numGuns", "ival", [] { return MenuScript::numGun; }, 70},
        {"sk_exp_pilot", "ival", [] { return MenuScript::skill_pilot; }, 0},
        {"gameBoat", "ival", [] { return MenuScript::numPlayerBoat; }, 1},
        {"exp_cheefM", "fval", [] { return MenuScript::exp_cheefMd; }, 50},
        {"electricAkom", "fval", [] { return MenuScript::electric; }, 100},
        {"yPOS", "fval", [] { return MenuScript::YposPlayer; }, 180},
    };
    const fs::path made = root_ / "made";
    playAndSave(made, 3800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const fs::path data = root_ / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        fs::copy_file(made / "tinfish.db", data / "tinfish.db");
        // yPOS is written by the first placement; a first run alone has none yet.
        rawSql(data / "tinfish.db",
               std::string("INSERT INTO entries (key, type, ival, fval) VALUES ('") + c.key +
                   "', " + (std::string(c.column) == "ival" ? "1" : "2") +
                   ", NULL, NULL) ON CONFLICT (key) DO NOTHING");
        rawSql(data / "tinfish.db", std::string("UPDATE entries SET ") + c.column +
                                        " = 'many' WHERE key = '" + c.key + "'");
        auto opened = Store::open(data, career::keys::checkSave);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_EQ(opened.what.kind, Store::Notice::Kind::None) << opened.notice;
        EXPECT_FALSE(opened.store->holdsNumber(c.key));
        WorldOptions o;
        o.seed = 1;
        o.store = opened.store.get();
        World world(std::move(o));
        content::buildGameScene(world);
        testing::internal::CaptureStderr();
        world.findScript<MenuScript>()->loadGame();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.field(), c.newGame);
        EXPECT_NE(log.find(std::string("the saved value \"") + c.key + "\" is not a number"),
                  std::string::npos)
            << log;
        EXPECT_EQ(MenuScript::allTonn, 3800);  // the rest of the career is read as saved
    }
}

// A save that fails during play is told in the game's banner and in the log, once for each
// kind of failure, in the player's language, with one "tinfish:" and no repeated words.
TEST_F(SaveRecovery, SaveFailuresDuringPlayAreToldOncePerKind) {
    const fs::path data = root_ / "data";
    Store::setBusyWaitMs(20);  // how long the store waits for a lock before it gives up
    auto opened = Store::open(data, career::keys::checkSave);
    ASSERT_TRUE(opened.store);
    WorldOptions o;
    o.seed = 1;
    o.store = opened.store.get();
    World world(std::move(o));
    content::buildGameScene(world);
    content::watchStoreFailures(world);
    MenuScript* menu = world.findScript<MenuScript>();
    ASSERT_NE(menu, nullptr);
    MenuScript::lng = 3;  // the player reads French

    // Another program takes the save's write lock in the middle of the game.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "tinfish.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    menu->saveGame();
    menu->saveGame();
    menu->demageAir();
    const std::string log = testing::internal::GetCapturedStderr();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Store::setBusyWaitMs(2000);

    const std::string expected =
        content::saveFailureText(Store::Failure::Locked, (data / "tinfish.db").string(), 3);
    EXPECT_NE(expected.find("verrouillé"), std::string::npos) << expected;
    const UiNode* banner = world.ui().find("noticeBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(banner->text->text, expected);
    // One line in the log for three failed saves of one kind, with one prefix.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(log.rfind("tinfish: " + expected, 0), 0u) << log;
    EXPECT_EQ(log.find("tinfish:", 1), std::string::npos) << log;
    EXPECT_EQ(log.find("could not be saved"), std::string::npos) << log;

    // Saving works again once the other program lets go, and nothing more is said.
    testing::internal::CaptureStderr();
    MenuScript::allTonn = 9300;
    menu->saveGame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(opened.store->lastError(), "");
    EXPECT_EQ(opened.store->getInt("allTonnSh"), 9300);
}

// A whole save, with the keys the window keeps beside the career (its size), is no damage.
TEST_F(SaveRecovery, AWholeSaveWithTheWindowsKeysIsNoDamage) {
    const fs::path data = root_ / "data";
    playAndSave(data, 0);
    {
        auto opened = Store::open(data, career::keys::checkSave);
        ASSERT_TRUE(opened.store);
        opened.store->setInt("window.width", 1280);
        opened.store->setInt("window.fullscreen", 0);
    }
    auto opened = Store::open(data, career::keys::checkSave);
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.what.kind, Store::Notice::Kind::None) << opened.notice;
    EXPECT_EQ(career::keys::checkSave(*opened.store), "");
    EXPECT_EQ(opened.store->getInt("window.width"), 1280);
}

// The window remembers its size and mode in the same store: a career saved beside those keys
// is whole, a key that is no text is damage, and the window's keys alone are a first run.
TEST_F(SaveRecovery, TheProgramsOwnKeysBesideTheCareerAreNoDamage) {
    const fs::path data = root_ / "data";
    playAndSave(data, 2100);
    struct Case {
        const char* key;
        bool damage;
    };
    const Case cases[] = {
        {"window.width", false},
        {"window.fullscreen", false},
        {"settings.masterVolume", false},
        {"window.wid\x01th", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto opened = Store::open(data, career::keys::checkSave);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->setInt(c.key, 1);
        EXPECT_EQ(career::keys::checkSave(*opened.store).empty(), !c.damage);
        opened.store->deleteKey(c.key);
        EXPECT_EQ(career::keys::checkSave(*opened.store), "");
    }
    const fs::path fresh = root_ / "fresh";
    auto opened = Store::open(fresh, career::keys::checkSave);
    ASSERT_TRUE(opened.store) << opened.error;
    opened.store->setInt("window.width", 1280);
    opened.store->setInt("window.fullscreen", 0);
    EXPECT_EQ(career::keys::checkSave(*opened.store), "");
}

}  // namespace
}  // namespace tf
