/*
 * Exercises Store, a key-value save kept in an SQLite file, from single values up to damaged
 * files, foreign locks and killed writers. Tests that expect a quiet start go through openOk(),
 * and those that expect trouble call Store::open() and look at its error and notice. What has
 * reached the disk is checked from outside, by a second SQLite connection, by raw bytes or by
 * opening again. Trouble that needs another process, such as a file-size limit or a kill, is
 * played out in a forked child that answers by exit status or pipe. A folder can be open in one
 * Store at a time, so a store has to be destroyed before its folder is opened again, hence the
 * many inner blocks and resets.
 */
#include "engine/store.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using tf::Store;

// A file that is missing or cannot be opened gives an empty string, not an error. The damage test
// counts on this when there is no WAL file to read.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The parent folder must exist already, since a stream does not create
// it and a failed write is not reported here.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes on every run, so a failure can be repeated. Each byte is the
// low eight bits of one generator output.
std::string garbage(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// tinfish.db.damaged-YYYYMMDD-HHMMSS, perhaps with a -N after it for a second one that second.
bool isKeptName(const std::string& name) {
    // For "tinfish.db.damaged-12345678-123456" the rest is 15 characters long, with its dash at
    // index 8 and digits elsewhere. A "-wal" companion of a kept file is turned down, because the
    // 'w' at index 16 is not a digit, so it does not count as a second kept file.
    const std::string prefix = "tinfish.db.damaged-";
    if (!name.starts_with(prefix)) return false;
    const std::string rest = name.substr(prefix.size());
    if (rest.size() < 15 || rest[8] != '-') return false;
    for (size_t i = 0; i < 15; ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    if (rest.size() == 15) return true;
    // What follows the 15 characters must be a dash with at least one digit after it, so a name
    // ending in a bare dash does not count.
    if (rest[15] != '-' || rest.size() == 16) return false;
    for (size_t i = 16; i < rest.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    return true;
}

// Rows in the store's table as a second connection sees them: what has really been committed.
int committedRows(const fs::path& db) {
    sqlite3* c = nullptr;
    // Stays -1 if the file cannot be opened or the table cannot be read, so a failed look is not
    // mistaken for an empty table.
    int rows = -1;
    if (sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(c, "SELECT count(*) FROM entries", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            rows = sqlite3_column_int(s, 0);
        // The statement has to be finalized before the close, or sqlite3_close() refuses and the
        // connection leaks. Finalizing a null statement does nothing.
        sqlite3_finalize(s);
    }
    sqlite3_close(c);
    return rows;
}

// Every test gets its own folder under the system's temporary folder, removed afterwards. The
// store's folder is a child that does not exist yet, so open() has to create it.
class StoreTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp() overwrites the X characters in place, so it needs a writable buffer, and
        // afterwards the string holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "tinfish-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights are added back to the root first, because a folder without them cannot be
        // emptied. Both calls put their errors into ec, so a problem while cleaning up does not
        // fail the test.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    fs::path folder() const { return root_ / "saves"; }
    fs::path dbFile() const { return folder() / "tinfish.db"; }

    // Opens the folder and expects neither an error nor a notice, so a store that had to recover
    // or to fall back to memory fails the test. The checks do not stop the test and the result may
    // be null, which is why many callers assert it before use.
    std::unique_ptr<Store> openOk() {
        Store::OpenResult r = Store::open(folder());
        EXPECT_TRUE(r.store) << r.error;
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.notice, "");
        return std::move(r.store);
    }

    // The parent of the store's folder, so that a test can put other things beside it, such as a
    // plain file or a second store.
    fs::path root_;
};

// ---- values, types and conversions ----------------------------------------------------------

struct ValueCase {
    const char* what;
    std::function<void(Store&)> write;  // writes (or not) key "k"
    Store::Type type;
    int asInt;              // getInt("k")
    // The fallback tells "nothing usable" from a stored zero: an int 0 gives 0 here, an absent key
    // gives 99.
    int asIntFallback;      // getInt("k", 99)
    float asFloat;          // getFloat("k"); NaN means "is NaN"
    float asFloatFallback;  // getFloat("k", 9.5f)
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

const ValueCase kValueCases[] = {
    {"absent", [](Store&) {}, Store::Type::Absent, 0, 99, 0.f, 9.5f},
    {"int", [](Store& s) { s.setInt("k", 42); }, Store::Type::Int, 42, 42, 42.f, 42.f},
    {"negative int", [](Store& s) { s.setInt("k", -7); }, Store::Type::Int, -7, -7, -7.f, -7.f},
    {"int zero", [](Store& s) { s.setInt("k", 0); }, Store::Type::Int, 0, 0, 0.f, 0.f},
    {"int max", [](Store& s) { s.setInt("k", 2147483647); }, Store::Type::Int, 2147483647,
     2147483647, 2147483648.f, 2147483648.f},
    {"int min", [](Store& s) { s.setInt("k", -2147483647 - 1); }, Store::Type::Int, -2147483647 - 1,
     -2147483647 - 1, -2147483648.f, -2147483648.f},
    {"float", [](Store& s) { s.setFloat("k", 2.75f); }, Store::Type::Float, 2, 2, 2.75f, 2.75f},
    {"negative float truncates toward zero", [](Store& s) { s.setFloat("k", -2.75f); },
     Store::Type::Float, -2, -2, -2.75f, -2.75f},
    {"small negative float", [](Store& s) { s.setFloat("k", -0.5f); }, Store::Type::Float, 0, 0,
     -0.5f, -0.5f},
    {"float zero", [](Store& s) { s.setFloat("k", 0.f); }, Store::Type::Float, 0, 0, 0.f, 0.f},
    {"NaN", [](Store& s) { s.setFloat("k", kNaN); }, Store::Type::Float, 0, 99, kNaN, kNaN},
    {"infinity", [](Store& s) { s.setFloat("k", kInf); }, Store::Type::Float, 0, 99, kInf, kInf},
    {"minus infinity", [](Store& s) { s.setFloat("k", -kInf); }, Store::Type::Float, 0, 99, -kInf,
     -kInf},
    {"float beyond int", [](Store& s) { s.setFloat("k", 3e9f); }, Store::Type::Float, 0, 99, 3e9f,
     3e9f},
    {"float at int min", [](Store& s) { s.setFloat("k", -2147483648.f); }, Store::Type::Float,
     -2147483647 - 1, -2147483647 - 1, -2147483648.f, -2147483648.f},
    {"int replaced by float",
     [](Store& s) {
         // The second write changes the type of the key as well as its value, here and in the case
         // after this one.
         s.setInt("k", 5);
         s.setFloat("k", 1.5f);
     },
     Store::Type::Float, 1, 1, 1.5f, 1.5f},
    {"float replaced by int",
     [](Store& s) {
         s.setFloat("k", 1.5f);
         s.setInt("k", 8);
     },
     Store::Type::Int, 8, 8, 8.f, 8.f},
    {"deleted",
     [](Store& s) {
         // A key that was deleted must look just like one that was never written, with the same
         // type and the same fallbacks.
         s.setInt("k", 5);
         s.deleteKey("k");
     },
     Store::Type::Absent, 0, 99, 0.f, 9.5f},
    {"all deleted",
     [](Store& s) {
         s.setInt("k", 5);
         s.deleteAll();
     },
     Store::Type::Absent, 0, 99, 0.f, 9.5f},
    {"other key only", [](Store& s) { s.setInt("kk", 5); }, Store::Type::Absent, 0, 99, 0.f, 9.5f},
};

void expectFloat(float expected, float actual) {
    // NaN is not equal to itself, so a plain comparison would fail even when the store returned
    // the right value.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_EQ(expected, actual);
}

void checkValueCase(Store& s, const ValueCase& c) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s.type("k"), c.type);
    EXPECT_EQ(s.hasKey("k"), c.type != Store::Type::Absent);
    EXPECT_EQ(s.getInt("k"), c.asInt);
    EXPECT_EQ(s.getInt("k", 99), c.asIntFallback);
    expectFloat(c.asFloat, s.getFloat("k"));
    expectFloat(c.asFloatFallback, s.getFloat("k", 9.5f));
    // Reading an absent key, or a float that does not fit an int, is answered with the fallback
    // and does not count as an error.
    EXPECT_EQ(s.lastError(), "");
}

TEST(StoreValues, TypesAbsenceAndConversionsInMemory) {
    for (const ValueCase& c : kValueCases) {
        // A store for each case, so the "absent" case, which writes nothing, cannot find a key
        // left by another.
        auto s = Store::inMemory();
        ASSERT_TRUE(s);
        c.write(*s);
        checkValueCase(*s, c);
    }
}

TEST_F(StoreTest, TypesAbsenceAndConversionsSurviveReopen) {
    for (const ValueCase& c : kValueCases) {
        {
            // This store must be closed by the end of the block, or the open below would be
            // refused. The second store then has to get the value from the file.
            auto s = openOk();
            ASSERT_TRUE(s);
            // All cases share one file here, so the key left by the case before has to go first.
            s->deleteAll();
            c.write(*s);
        }
        auto s = openOk();
        ASSERT_TRUE(s);
        checkValueCase(*s, c);
    }
}

TEST(StoreValues, KeysAreParametersNotSql) {
    auto s = Store::inMemory();
    // The key with a zero byte is built with its length, 10, because a plain C string would end
    // after "nul".
    const std::string keys[] = {
        "",
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE entries; --",
        "Kapitän Ølund",
        "tab\tnew\nline",
        std::string("nul\0inside", 10),
        "?1",
        "%_*",
    };
    int n = 0;
    // Each key stores its own position, so two keys that were wrongly taken for one would show up
    // as a wrong number below.
    for (const std::string& k : keys) s->setInt(k, n++);
    n = 0;
    for (const std::string& k : keys) {
        EXPECT_EQ(s->type(k), Store::Type::Int) << k;
        EXPECT_EQ(s->getInt(k, -1), n++) << k;
    }
    // If keys were cut at the zero byte, this one would exist.
    EXPECT_FALSE(s->hasKey("nul"));
    EXPECT_EQ(s->keys().size(), std::size(keys));
    EXPECT_EQ(s->lastError(), "");
}

TEST(StoreValues, KeysListsEveryKeyInOrder) {
    auto s = Store::inMemory();
    EXPECT_TRUE(s->keys().empty());
    // Written as b, c, a, so that the sorted result cannot simply be the order of writing.
    s->setFloat("b", 1);
    s->setInt("c", 1);
    s->setInt("a", 1);
    EXPECT_EQ(s->keys(), (std::vector<std::string>{"a", "b", "c"}));
    s->deleteKey("b");
    EXPECT_EQ(s->keys(), (std::vector<std::string>{"a", "c"}));
    s->deleteAll();
    EXPECT_TRUE(s->keys().empty());
}

TEST(StoreValues, InMemoryStoresAreSeparateAndHaveNoFile) {
    auto a = Store::inMemory();
    auto b = Store::inMemory();
    a->setInt("k", 1);
    EXPECT_FALSE(b->hasKey("k"));
    EXPECT_TRUE(a->file().empty());
    {
        // The transaction is left without a commit, which shows that rolling back works without a
        // file too: the 2 is dropped and the 1 stays.
        Store::Transaction t(*a);
        a->setInt("k", 2);
    }
    EXPECT_EQ(a->getInt("k"), 1);
}

// ---- files and folders ----------------------------------------------------------------------

TEST_F(StoreTest, CreatesTheFolderAndPersistsAcrossReopen) {
    // Makes sure the folder really is missing, otherwise the open below would not show that it
    // gets created.
    ASSERT_FALSE(fs::exists(folder()));
    {
        auto s = openOk();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->file(), dbFile());
        s->setInt("career.money", 1250);
        s->setFloat("volume", 0.8f);
        s->setInt("gone", 1);
        // A deleted key must stay away after the reopen, leaving two keys.
        s->deleteKey("gone");
    }
    EXPECT_TRUE(fs::is_regular_file(dbFile()));
    auto s = openOk();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getInt("career.money"), 1250);
    EXPECT_EQ(s->getFloat("volume"), 0.8f);
    EXPECT_EQ(s->type("volume"), Store::Type::Float);
    EXPECT_FALSE(s->hasKey("gone"));
    EXPECT_EQ(s->keys().size(), 2u);
}

TEST_F(StoreTest, AFolderThatCannotBeCreatedIsAnError) {
    // No folder can be created below a plain file, not even by root, whom permission bits would
    // not stop.
    writeBytes(root_ / "plain-file", "x");
    const fs::path bad = root_ / "plain-file" / "saves";
    Store::OpenResult r = Store::open(bad);
    EXPECT_FALSE(r.store);
    EXPECT_NE(r.error.find(bad.string()), std::string::npos) << r.error;
    EXPECT_EQ(r.notice, "");
}

// Runs `body` in a child process as an ordinary user (root writes through permissions) and
// returns what it reported, one finding a line; "ok" alone when all went as expected.
std::string asOrdinaryUser(const fs::path& root, const std::function<std::string()>& body) {
    const uid_t nobody = 65534;
    // The child changes permissions, which only a file's owner or root may do, and the root folder
    // from mkdtemp() is open to its owner alone. So everything is handed over before the child
    // gives up root.
    if (geteuid() == 0) {
        for (const auto& e : fs::recursive_directory_iterator(root))
            lchown(e.path().c_str(), nobody, nobody);
        lchown(root.c_str(), nobody, nobody);
    }
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group goes first: after setuid() the process no longer has the right to change its
        // group.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(20);
        const std::string out = body();
        if (write(fds[1], out.data(), out.size()) < 0) _exit(21);
        // _exit() leaves without running the exit handlers and buffered output copied from the
        // parent, so the child cannot end the test run a second time.
        _exit(0);
    }
    // The parent has to close its copy of the write end, or the read loop below would never see
    // the end of the data.
    close(fds[1]);
    std::string out;
    char buf[512];
    // Read to the end before waiting. A child with more to say than the pipe holds would block in
    // write(), and a parent already in waitpid() would wait for it for ever.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child failed with status " + std::to_string(status) + ": " + out;
    return out;
}

// A folder or file that cannot be written: the game starts and plays on a copy in memory,
// holding what the file held, every save says why it did not land, and the first save after
// the folder is writable again lands with everything since.
TEST_F(StoreTest, AFolderOrSaveThatCannotBeWrittenIsPlayedInMemoryAndTriedAgain) {
    // Execute permission on a folder is what lets a process reach the files inside. Without it the
    // save could not even be read.
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    struct Case {
        const char* what;
        bool withSave;
        bool folderReadOnly;
        bool fileReadOnly;
    };
    const Case cases[] = {
        {"an empty read-only folder", false, true, false},
        {"a save in a read-only folder", true, true, false},
        {"a read-only save", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder());
        fs::create_directories(folder());
        // The temporary store is destroyed at the end of this statement, which frees the folder
        // before the child opens it.
        if (c.withSave) openOk()->setInt("k", 1);
        const std::string report = asOrdinaryUser(root_, [&]() -> std::string {
            std::string bad;
            // Test framework failures recorded in the child would be lost with it, so findings are
            // collected as text and sent back through the pipe.
            auto expect = [&](bool ok, const std::string& what) {
                if (!ok) bad += what + "\n";
            };
            if (c.fileReadOnly) fs::permissions(dbFile(), fs::perms::owner_read);
            if (c.folderReadOnly) fs::permissions(folder(), readOnly);
            {
                Store::OpenResult r = Store::open(folder());
                expect(r.store != nullptr, "no store: " + r.error);
                if (!r.store) return bad;
                Store& s = *r.store;
                expect(r.what.kind == Store::Notice::Kind::Unsaved, "notice: " + r.notice);
                expect(r.notice.find(dbFile().string()) != std::string::npos,
                       "file not named: " + r.notice);
                expect(!s.saving(), "claims to save");
                // With no save there is nothing to read, and the key gives the default 0.
                expect(s.getInt("k") == (c.withSave ? 1 : 0), "the save was not read");
                std::vector<Store::Failure> told;
                // The listener is set before the failing write and must be told exactly once, with
                // the same kind of failure that lastFailure() reports.
                s.setFailureListener(
                    [&](Store::Failure f, const std::string&) { told.push_back(f); });
                s.setInt("k", 2);
                expect(s.lastFailure() == Store::Failure::ReadOnly, "failure kind");
                expect(s.lastError().find("could not be saved") != std::string::npos,
                       "error: " + s.lastError());
                expect(told == std::vector<Store::Failure>{Store::Failure::ReadOnly},
                       "listener not told");
                expect(s.getInt("k") == 2, "the game lost its own write");
                // Writable again: the next save lands, with what was written meanwhile.
                fs::permissions(folder(), fs::perms::owner_all);
                if (c.fileReadOnly)
                    fs::permissions(dbFile(), fs::perms::owner_read | fs::perms::owner_write);
                // Only "f" is written here, yet the reopen below must also find k == 2: the first
                // save that works has to bring along what was held in memory.
                s.setFloat("f", 1.5f);
                expect(s.lastError().empty(), "after: " + s.lastError());
                expect(s.saving(), "not saving after the folder came back");
            }
            // The first store ended with the block above, so this one reads the file and not the
            // copy in memory.
            Store::OpenResult again = Store::open(folder());
            expect(again.store && again.what.kind == Store::Notice::Kind::None,
                   "reopen: " + again.notice);
            if (again.store) {
                expect(again.store->getInt("k") == 2, "k lost");
                expect(again.store->getFloat("f") == 1.5f, "f lost");
            }
            return bad.empty() ? "ok" : bad;
        });
        EXPECT_EQ(report, "ok");
    }
}

// Another program holding the save locked: the game waits a moment, then plays on and says
// which file is locked and by which program, and never writes over what that program holds.
TEST_F(StoreTest, ASaveLockedByAnotherProgramIsNamedAndLeftAlone) {
    openOk()->setInt("k", 1);
    // The child uses "ready" to say that it holds the lock, and the parent uses "release" to let
    // it go. Without the first, the open below could come before the lock.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        sqlite3* c = nullptr;
        if (sqlite3_open(dbFile().c_str(), &c) != SQLITE_OK) _exit(10);
        // In WAL mode an exclusive transaction still lets others read. With a rollback journal it
        // shuts out readers too, which this test needs.
        sqlite3_exec(c, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(c, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        if (sqlite3_exec(c, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(11);
        char go = 1;
        if (write(ready[1], &go, 1) != 1) _exit(12);
        // Blocks here, with the lock held, until the parent sends its byte.
        if (read(release[0], &go, 1) != 1) _exit(13);
        sqlite3_exec(c, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(c);
        _exit(0);
    }
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    // A short wait keeps the test quick. The setting belongs to the whole process, so it is set to
    // 2000 again below for the tests that follow.
    Store::setBusyWaitMs(300);
    {
        Store::OpenResult r = Store::open(folder());
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_EQ(r.what.kind, Store::Notice::Kind::Locked) << r.notice;
        EXPECT_NE(r.notice.find(dbFile().string()), std::string::npos) << r.notice;
        // The holder is named by its process id, which the parent knows from fork().
        EXPECT_NE(r.what.holder.find("process " + std::to_string(holder)), std::string::npos)
            << r.what.holder;
        EXPECT_FALSE(r.store->saving());
        r.store->setInt("k", 5);
        EXPECT_EQ(r.store->lastFailure(), Store::Failure::Locked);
        EXPECT_EQ(r.store->getInt("k"), 5);
        // The lock goes; this game still never writes its copy over the file it could not read.
        ASSERT_EQ(write(release[1], &go, 1), 1);
        int status = 0;
        waitpid(holder, &status, 0);
        // This differs from the read-only case, where the next write lands once the folder is
        // writable. There the old content had been read into memory, while here it never was, and
        // saving the copy would lose it.
        r.store->setInt("k", 6);
        EXPECT_FALSE(r.store->saving());
    }
    Store::setBusyWaitMs(2000);
    auto s = openOk();
    // The file still holds the 1 from the start, not the 5 or 6 written while it could not be
    // read.
    EXPECT_EQ(s->getInt("k"), 1);
}

TEST(StoreFolder, DefaultFolderFollowsXdg) {
    struct Case {
        const char* xdg;   // nullptr: unset
        const char* home;  // nullptr: unset
        std::string expected;
    };
    // The account's own home folder is what the last two cases expect, when HOME is unset or is
    // not an absolute path.
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    // XDG_DATA_HOME counts only as an absolute path: unset, empty and relative values fall through
    // to HOME, and an unset or relative HOME falls through to the account.
    const Case cases[] = {
        {"/data/xdg", "/home/kapitan", "/data/xdg/tinfish"},
        {nullptr, "/home/kapitan", "/home/kapitan/.local/share/tinfish"},
        {"", "/home/kapitan", "/home/kapitan/.local/share/tinfish"},
        {"relative/xdg", "/home/kapitan", "/home/kapitan/.local/share/tinfish"},
        {nullptr, nullptr, std::string(pw->pw_dir) + "/.local/share/tinfish"},
        {nullptr, "relative/home", std::string(pw->pw_dir) + "/.local/share/tinfish"},
    };
    // The value is copied, because the pointer from getenv() may go stale once the variable is
    // changed. An unset variable stays distinct from an empty one, so that it can be put back as
    // unset.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    // The loop uses checks that do not end the test, so a wrong folder still lets the environment
    // be restored afterwards.
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        if (c.home)
            setenv("HOME", c.home, 1);
        else
            unsetenv("HOME");
        EXPECT_EQ(Store::defaultFolder(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

// ---- transactions ---------------------------------------------------------------------------

TEST_F(StoreTest, ADestroyedTransactionRollsBack) {
    auto s = openOk();
    ASSERT_TRUE(s);
    s->setInt("a", 1);
    s->setFloat("b", 2.5f);
    {
        Store::Transaction t(*s);
        s->setInt("a", 10);
        s->deleteKey("b");
        s->setInt("c", 3);
        // The transaction sees its own writes; the file does not yet.
        EXPECT_EQ(s->getInt("a"), 10);
        EXPECT_FALSE(s->hasKey("b"));
        EXPECT_EQ(committedRows(dbFile()), 2);
    }
    EXPECT_EQ(s->getInt("a"), 1);
    EXPECT_EQ(s->getFloat("b"), 2.5f);
    EXPECT_FALSE(s->hasKey("c"));
    EXPECT_EQ(s->lastError(), "");
    // The old store is let go first. In a plain assignment openOk() would run while the old store
    // still held the folder, and be refused.
    s.reset();
    s = openOk();
    EXPECT_EQ(s->keys(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(StoreTest, ACommittedTransactionLandsWhole) {
    auto s = openOk();
    ASSERT_TRUE(s);
    Store::Transaction t(*s);
    for (int i = 0; i < 10; ++i) s->setInt("k" + std::to_string(i), i);
    // None of the ten rows shows from outside until the commit.
    EXPECT_EQ(committedRows(dbFile()), 0);
    t.commit();
    EXPECT_EQ(committedRows(dbFile()), 10);
    t.commit();  // a second commit is harmless
    EXPECT_EQ(s->lastError(), "");
}

TEST_F(StoreTest, AWriteOutsideATransactionLandsAtOnce) {
    auto s = openOk();
    ASSERT_TRUE(s);
    s->setInt("a", 1);
    EXPECT_EQ(committedRows(dbFile()), 1);
    s->setFloat("b", 1);
    EXPECT_EQ(committedRows(dbFile()), 2);
    s->deleteAll();
    EXPECT_EQ(committedRows(dbFile()), 0);
}

TEST_F(StoreTest, NestedTransactions) {
    struct Case {
        const char* what;
        bool innerCommits;
        bool outerCommits;
        // Whether "outer" and "inner" reach the file. They go together, and only when both
        // transactions commit.
        bool lands;
        // Set just for an outer commit over an abandoned inner one: the caller asked for a save
        // that cannot land whole, and has to hear of it. An outer transaction that is itself
        // abandoned reports nothing.
        bool reportsError;
    };
    const Case cases[] = {
        {"both commit", true, true, true, false},
        {"inner commits, outer abandoned", true, false, false, false},
        {"inner abandoned, outer commits", false, true, false, true},
        {"both abandoned", false, false, false, false},
    };
    auto s = openOk();
    ASSERT_TRUE(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so each begins from a single committed row, "before".
        s->deleteAll();
        s->setInt("before", 1);
        {
            Store::Transaction outer(*s);
            s->setInt("outer", 1);
            {
                Store::Transaction inner(*s);
                s->setFloat("inner", 2);
                if (c.innerCommits) inner.commit();
            }
            // Only the outermost commit writes to the file.
            EXPECT_EQ(committedRows(dbFile()), 1);
            if (c.outerCommits) outer.commit();
        }
        EXPECT_EQ(s->hasKey("outer"), c.lands);
        EXPECT_EQ(s->hasKey("inner"), c.lands);
        // Three rows are "before", "outer" and "inner". If nothing lands, "before" is left alone.
        EXPECT_EQ(committedRows(dbFile()), c.lands ? 3 : 1);
        EXPECT_EQ(s->lastError().empty(), !c.reportsError) << s->lastError();
        // The store is usable afterwards, outside any transaction.
        s->setInt("after", 1);
        // "after" adds one row to either count, and this successful write also clears the error of
        // the case before.
        EXPECT_EQ(committedRows(dbFile()), c.lands ? 4 : 2);
        EXPECT_EQ(s->lastError(), "");
    }
}

// ---- a damaged file -------------------------------------------------------------------------

struct Damage {
    const char* what;
    // Called with a folder that does not exist, so each case creates it, directly or through
    // fillStore(), and must leave a tinfish.db in it.
    std::function<void(const fs::path& folder)> apply;
};

void fillStore(const fs::path& folder, int keys) {
    Store::OpenResult r = Store::open(folder);
    ASSERT_TRUE(r.store) << r.error;
    // One transaction for all keys saves thousands of separate commits. It is declared after the
    // store and so is destroyed before it, and the store closes on return, before the callers
    // touch the raw bytes.
    Store::Transaction t(*r.store);
    for (int i = 0; i < keys; ++i) r.store->setInt("key." + std::to_string(i), i);
    t.commit();
}

const Damage kDamages[] = {
    {"garbage bytes",
     [](const fs::path& f) {
         fs::create_directories(f);
         writeBytes(f / "tinfish.db", garbage(5000, 1));
     }},
    {"garbage bytes with a garbage WAL",
     [](const fs::path& f) {
         fs::create_directories(f);
         writeBytes(f / "tinfish.db", garbage(5000, 2));
         writeBytes(f / "tinfish.db-wal", garbage(3000, 3));
     }},
    {"text instead of a database",
     [](const fs::path& f) {
         fs::create_directories(f);
         writeBytes(f / "tinfish.db", "career.money=1250\nvolume=0.8\n");
     }},
    {"a database cut short",
     [](const fs::path& f) {
         fillStore(f, 2000);
         const std::string bytes = readBytes(f / "tinfish.db");
         // An SQLite file starts with a header of 100 bytes, so 60 bytes end inside it.
         writeBytes(f / "tinfish.db", bytes.substr(0, 60));
     }},
    {"a database with a page overwritten",
     [](const fs::path& f) {
         fillStore(f, 3000);
         std::string bytes = readBytes(f / "tinfish.db");
         // Makes sure the page overwritten below exists and is not the last one.
         ASSERT_GT(bytes.size(), 4u * 4096u);
         // With pages of 4096 bytes this covers bytes 8192 to 12287, the third page. The header in
         // the first page stays intact, so the file still looks like a database.
         for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0x5a);
         writeBytes(f / "tinfish.db", bytes);
     }},
    // Every row still reads: only the integrity check finds this one.
    {"a database with a broken free-page list",
     [](const fs::path& f) {
         fillStore(f, 3000);
         std::string bytes = readBytes(f / "tinfish.db");
         const unsigned char freelist[8] = {0, 0, 0x27, 0x0f, 0, 0, 0, 3};  // trunk page 9999
         // Bytes 32 to 35 of the header give the first page of the free list and bytes 36 to 39
         // the number of free pages, both big-endian. 0x27 and 0x0f make 39 * 256 + 15 = 9999, a
         // page far beyond the end of this file.
         for (size_t i = 0; i < 8; ++i) bytes[32 + i] = static_cast<char>(freelist[i]);
         writeBytes(f / "tinfish.db", bytes);
     }},
    // Before the check, switching the journal mode would change four header bytes of the
    // kept copy: the check runs on the file exactly as found.
    {"a rollback-journal database with a broken free-page list",
     [](const fs::path& f) {
         fillStore(f, 3000);
         sqlite3* c = nullptr;
         ASSERT_EQ(sqlite3_open((f / "tinfish.db").c_str(), &c), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(c, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         // Closing comes before the bytes are read, so the file on disk is complete in its new
         // journal mode.
         sqlite3_close(c);
         std::string bytes = readBytes(f / "tinfish.db");
         ASSERT_EQ(bytes[18], 1);  // the rollback journal, not WAL
         const unsigned char freelist[8] = {0, 0, 0x27, 0x0f, 0, 0, 0, 3};
         for (size_t i = 0; i < 8; ++i) bytes[32 + i] = static_cast<char>(freelist[i]);
         writeBytes(f / "tinfish.db", bytes);
     }},
};

TEST_F(StoreTest, ADamagedFileIsKeptAndAFreshStoreUsed) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        fs::remove_all(folder());
        d.apply(folder());
        // Taken before the open, since the open moves the damaged file out of the way.
        const std::string damagedBytes = readBytes(dbFile());
        const bool hadWal = fs::exists(folder() / "tinfish.db-wal");
        const std::string walBytes = readBytes(folder() / "tinfish.db-wal");

        Store::OpenResult r = Store::open(folder());
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_EQ(r.error, "");
        ASSERT_NE(r.notice, "");
        EXPECT_EQ(r.notice.find('\n'), std::string::npos) << r.notice;

        // Exactly one kept file, named in the notice, holding the damaged bytes unchanged.
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(folder()))
            if (isKeptName(e.path().filename().string())) kept.push_back(e.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(r.notice.find(kept[0].string()), std::string::npos) << r.notice;
        // Compared inside EXPECT_TRUE, so a difference does not print two whole binary files.
        EXPECT_TRUE(readBytes(kept[0]) == damagedBytes) << "the kept file differs";
        if (hadWal) {
            EXPECT_EQ(readBytes(kept[0].string() + "-wal"), walBytes);
        }

        // The fresh store works and keeps what it is given.
        Store& s = *r.store;
        EXPECT_TRUE(s.keys().empty());
        s.setInt("career.money", 7);
        EXPECT_EQ(s.lastError(), "");
        r.store.reset();
        // openOk() also expects no notice, so the recovery must not repeat itself on the fresh
        // file.
        auto again = openOk();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->getInt("career.money"), 7);
    }
}

TEST_F(StoreTest, ASecondRecoveryKeepsTheFirstKeptFile) {
    std::vector<std::string> notices;
    for (unsigned round = 0; round < 2; ++round) {
        fs::create_directories(folder());
        // The seeds 10 and 11 give different garbage. Both rounds may well fall within the same
        // second, where a name made from the time alone would be the same twice.
        writeBytes(dbFile(), garbage(4096, 10 + round));
        Store::OpenResult r = Store::open(folder());
        ASSERT_TRUE(r.store) << r.error;
        notices.push_back(r.notice);
    }
    EXPECT_NE(notices[0], notices[1]);
    int kept = 0;
    for (const auto& e : fs::directory_iterator(folder()))
        kept += isKeptName(e.path().filename().string());
    EXPECT_EQ(kept, 2);
}

// ---- a second copy of the game --------------------------------------------------------------

TEST_F(StoreTest, ASecondOpenOfTheFolderIsRefusedUntilTheFirstCloses) {
    auto first = openOk();
    ASSERT_TRUE(first);
    first->setInt("k", 1);

    // Both opens happen in one process, so the refusal must hold between two stores of the same
    // program as well as between two programs.
    Store::OpenResult second = Store::open(folder());
    EXPECT_FALSE(second.store);
    EXPECT_EQ(second.error, "Another copy of Tinfish is already using " + folder().string() +
                                ". Close it and start again.");
    // The refused copy left the first one's data alone.
    first->setInt("k", 2);
    EXPECT_EQ(first->getInt("k"), 2);
    EXPECT_EQ(first->lastError(), "");

    // Closing the first store must free the folder at once, with no waiting or cleaning up in
    // between.
    first.reset();
    auto third = openOk();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->getInt("k"), 2);
}

TEST_F(StoreTest, TheLockDoesNotRefuseAnotherFolder) {
    // Kept alive to the end of the test, so that the second open happens while this folder is
    // held.
    auto a = openOk();
    Store::OpenResult b = Store::open(root_ / "other");
    EXPECT_TRUE(a);
    EXPECT_TRUE(b.store) << b.error;
}

// ---- write failures -------------------------------------------------------------------------

// A full disk, imitated with a file-size limit in a child process (so the limit cannot touch
// this process's own output): a save that does not fit fails whole, says why, and crashes
// nothing. The save is big enough to overflow SQLite's page cache, so the first write fails in
// the middle of the transaction, where SQLite has already rolled it back: the writes after it
// must not land one by one.
TEST_F(StoreTest, ASaveThatDoesNotFitFailsWholeAndSaysSo) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Store::OpenResult r = Store::open(folder());
        // Each exit code belongs to one step, so the status the parent checks tells where the
        // child stopped.
        if (!r.store) _exit(10);
        Store& s = *r.store;
        s.setInt("before", 1);
        if (!s.lastError().empty()) _exit(11);
        signal(SIGXFSZ, SIG_IGN);  // a real full disk gives ENOSPC, not a signal
        // 262144 bytes for both the soft and the hard limit. It is set only after "before" has
        // landed, so that one save is known to be good.
        rlimit limit{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(12);
        {
            Store::Transaction t(s);
            for (int i = 0; i < 150000; ++i) s.setInt("bulk." + std::to_string(i), i);
            // The failure must already show before the commit, because the bulk writes outgrow the
            // cache and reach the disk early.
            if (s.lastError().empty()) _exit(13);
            t.commit();
        }
        // The error must outlast the failed commit and the end of the transaction, or the game
        // would have no way to tell the player.
        if (s.lastError().find("could not be saved") == std::string::npos) _exit(14);
        // The bulk keys must be gone from this store's own view too, while the earlier key can
        // still be read.
        if (s.getInt("before") != 1 || s.hasKey("bulk.0")) _exit(15);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the writer died of signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // The parent opens the file without the size limit and reads what is really on disk: no bulk
    // row may have slipped in.
    auto s = openOk();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->keys(), (std::vector<std::string>{"before"}));
}

// ---- a killed game --------------------------------------------------------------------------

constexpr int kSnapshotKeys = 33;

std::string snapshotKey(int k) {
    return "snapshot." + std::to_string(k);
}

// The child: writes whole snapshots, each one transaction, until it is killed.
[[noreturn]] void writeSnapshotsForever(const fs::path& folder) {
    Store::OpenResult r = Store::open(folder);
    if (!r.store) _exit(10);
    Store& s = *r.store;
    // Goes on from the number already in the file, or from 1 when there is none, so the numbers
    // keep rising over the runs and the parent can notice a lost snapshot.
    for (int n = s.getInt(snapshotKey(0)) + 1;; ++n) {
        Store::Transaction t(s);
        for (int k = 0; k < kSnapshotKeys; ++k) {
            if (k % 2 == 0)
                s.setInt(snapshotKey(k), n);
            else
                s.setFloat(snapshotKey(k), static_cast<float>(n));
        }
        t.commit();
        // A writer that meets an error exits by itself, which the parent tells apart from the kill
        // it sent.
        if (!s.lastError().empty()) _exit(11);
    }
}

// A game killed in the middle of writing leaves a journal that must be rolled back before the
// file can be read, which the check before use must not do to the player's file: the save
// still loads whole, with no notice, and is written again.
TEST_F(StoreTest, ASaveLeftWithAHotJournalLoadsWholeAndStaysWritable) {
    {
        Store::OpenResult r = Store::open(folder());
        ASSERT_TRUE(r.store) << r.error;
        r.store->setInt("before", 7);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Another writer, in the plain journal mode, dies with its transaction half spilled.
        sqlite3* db = nullptr;
        if (sqlite3_open(dbFile().c_str(), &db) != SQLITE_OK) _exit(10);
        // A cache of two pages cannot hold the changes, so SQLite has to write changed pages into
        // the database file before any commit. The old pages are then found only in the journal.
        sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 2; BEGIN;", nullptr,
                     nullptr, nullptr);
        for (int i = 0; i < 3000; ++i) {
            const std::string sql = "INSERT INTO entries VALUES ('spill." + std::to_string(i) +
                                    "', 1, " + std::to_string(i) + ", NULL)";
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(11);
        }
        _exit(0);  // no commit, no close: the journal stays hot
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    // Without a journal left behind, the open below would have nothing to roll back and the test
    // would show nothing.
    ASSERT_TRUE(fs::exists(dbFile().string() + "-journal"));

    Store::OpenResult r = Store::open(folder());
    ASSERT_TRUE(r.store) << r.error;
    EXPECT_EQ(r.notice, "");
    EXPECT_EQ(r.store->getInt("before"), 7);
    // The unfinished rows must be rolled back, not taken for part of the save.
    EXPECT_FALSE(r.store->hasKey("spill.0"));
    r.store->setInt("after", 1);
    EXPECT_EQ(r.store->lastError(), "");
}

TEST_F(StoreTest, AKilledWriterLeavesOnlyWholeSnapshots) {
    constexpr int kRuns = 40;
    std::mt19937 rng(1905);
    // Between 2 and 50 milliseconds, so that some kills come during the opening and others in the
    // middle of writing.
    std::uniform_int_distribution<int> delayUs(2000, 50000);
    // The newest snapshot number read so far. It may not fall from one run to the next.
    int last = 0;
    int runsWithSnapshot = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The call does not return, so the child never reaches the parent's code below.
        if (pid == 0) writeSnapshotsForever(folder());
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << WEXITSTATUS(status);

        // This also shows that the folder's lock goes away with a killed process, with no cleaning
        // up by the writer.
        Store::OpenResult r = Store::open(folder());
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_EQ(r.notice, "");
        Store& s = *r.store;
        // An empty store is right only as long as no snapshot has been seen, when the writer was
        // killed before its first commit.
        if (s.keys().empty()) {
            EXPECT_EQ(last, 0) << "a snapshot that had landed is gone";
            continue;
        }
        ASSERT_EQ(s.keys().size(), static_cast<size_t>(kSnapshotKeys));
        // Key 0 gives the number that the other keys have to match. A single different one would
        // mean that half a transaction had landed.
        const int n = s.getInt(snapshotKey(0));
        for (int k = 0; k < kSnapshotKeys; ++k) {
            if (k % 2 == 0) {
                ASSERT_EQ(s.type(snapshotKey(k)), Store::Type::Int) << k;
                ASSERT_EQ(s.getInt(snapshotKey(k)), n) << "mixed snapshot at key " << k;
            } else {
                ASSERT_EQ(s.type(snapshotKey(k)), Store::Type::Float) << k;
                // Both sides went through the same conversion from int to float, so an exact
                // comparison is right.
                ASSERT_EQ(s.getFloat(snapshotKey(k)), static_cast<float>(n))
                    << "mixed snapshot at key " << k;
            }
        }
        EXPECT_GE(n, last);
        last = n;
        ++runsWithSnapshot;
    }
    // Otherwise the kills all came before the first write and proved nothing.
    EXPECT_GT(runsWithSnapshot, kRuns / 2);
    // A final number above 40 means that the writers managed more than one snapshot a run on
    // average.
    EXPECT_GT(last, kRuns);
}

}  // namespace
