#include "engine/store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

namespace tf {

namespace {

namespace fs = std::filesystem;

constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;

// SQLite files that belong to tinfish.db and must travel with it when it is moved aside: a
// stale WAL or journal left beside a fresh file would be replayed into it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

const char* const kStatementSql[] = {
    "SELECT type, ival, fval FROM entries WHERE key = ?1",
    "INSERT INTO entries (key, type, ival, fval) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, ival = excluded.ival, "
    "fval = excluded.fval",
    "DELETE FROM entries WHERE key = ?1",
    "DELETE FROM entries",
    "SELECT key FROM entries ORDER BY key",
};

std::string errnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Resets a statement when the call that used it returns, so no read stays open across calls
// (an open read would keep the WAL from being checkpointed) and no binding outlives its string.
class Reset {
public:
    explicit Reset(sqlite3_stmt* s) : s_(s) {}
    ~Reset() {
        if (!s_) return;
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Reset(const Reset&) = delete;
    Reset& operator=(const Reset&) = delete;

private:
    sqlite3_stmt* s_;
};

// A key that cannot be bound (too long, out of memory) stays NULL: it matches no row, and a
// write of it fails on the NOT NULL constraint and reports itself.
void bindKey(sqlite3_stmt* s, const std::string& key) {
    sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

const char* const kNotSaved = "The game could not be saved";
const char* const kNotRead = "The saved game could not be read";
const char* const kNotOpen = "The game could not be saved: the save file is not open";

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

Store::~Store() {
    closeDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void Store::closeDatabase(bool keepWal) {
    for (sqlite3_stmt*& s : stmts_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    if (db_) {
        // Uncommitted writes of a Transaction that outlived its store are dropped, as the
        // Transaction itself would have done.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // A damaged file is kept exactly as it was found: no checkpoint folds the WAL into it.
        if (keepWal) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    depth_ = 0;
    failed_ = false;
}

Store::Connect Store::connect(const std::string& path) {
    Connect c;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (db_) sqlite3_extended_result_codes(db_, 1);
    auto broken = [&](int code) {
        c.code = code;
        // errmsg describes the last call, which for the read-only test below succeeded.
        c.message = db_ && sqlite3_extended_errcode(db_) == code ? sqlite3_errmsg(db_)
                                                                 : sqlite3_errstr(code);
        c.damaged = isDamage(code);
        return c;
    };
    if (rc != SQLITE_OK) return broken(rc);

    const bool onDisk = path != ":memory:";
    if (onDisk) {
        // WAL + synchronous=NORMAL: a killed game never loses a committed save, at a twentieth
        // of the cost of FULL (see FIELD-NOTES). The pragma is also the first read of the
        // file, so a file that is not a database shows up here.
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        sqlite3_finalize(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return broken(rc);
        rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return broken(rc);

        s = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr);
        std::string verdict;
        int rows = 0;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(s);
            if (rc != SQLITE_ROW) break;
            ++rows;
            if (rows == 1 && sqlite3_column_text(s, 0))
                verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) return broken(rc);
        if (rows != 1 || verdict != "ok") {
            c.code = SQLITE_CORRUPT;
            c.message = "integrity check: " + verdict;
            c.damaged = true;
            return c;
        }
    }

    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS entries ("
                      " key TEXT PRIMARY KEY NOT NULL,"
                      " type INTEGER NOT NULL CHECK (type IN (1, 2)),"
                      " ival INTEGER,"
                      " fval REAL"
                      ") WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return broken(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) return broken(SQLITE_READONLY);

    for (int i = 0; i < kStatementCount; ++i) {
        rc = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i],
                                nullptr);
        if (rc != SQLITE_OK) return broken(rc);
    }
    return c;
}

Store::OpenResult Store::open(const fs::path& folder) {
    OpenResult result;
    std::error_code ec;
    fs::path dir = fs::absolute(folder, ec);
    if (ec) dir = folder;
    dir = dir.lexically_normal();
    // "saves/" names the folder "saves" in messages.
    if (!dir.has_filename() && dir != dir.root_path()) dir = dir.parent_path();
    const std::string where = dir.string();

    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        result.error = "Cannot create the save folder " + where + ": " +
                       (ec ? ec.message() : std::string("it is not a folder")) + ".";
        return result;
    }

    std::unique_ptr<Store> store(new Store());
    // The lock comes before any look at the database: a second copy must never move aside
    // the file the first copy is writing.
    const fs::path lockPath = dir / "tinfish.lock";
    do {
        store->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (store->lockFd_ < 0 && errno == EINTR);
    if (store->lockFd_ < 0) {
        result.error = "Cannot write to the save folder " + where + ": " + errnoText(errno) + ".";
        return result;
    }
    int rc;
    do {
        rc = ::flock(store->lockFd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (errno == EWOULDBLOCK)
            result.error =
                "Another copy of Tinfish is already using " + where + ". Close it and start again.";
        else
            result.error = "Cannot lock the save folder " + where + ": " + errnoText(errno) + ".";
        return result;
    }

    store->file_ = dir / "tinfish.db";
    const std::string path = store->file_.string();
    Connect c = store->connect(path);
    if (c.damaged) {
        std::string kept;
        std::string why;
        // Release the file before moving it; the folder's lock stays held.
        store->closeDatabase(true);
        if (!store->moveAside(kept, why)) {
            result.error = "The save file " + path + " is damaged (" + c.message +
                           ") and could not be moved aside: " + why + ".";
            return result;
        }
        c = store->connect(path);
        if (c.code == SQLITE_OK)
            result.notice =
                "The saved game could not be read (the file is damaged); it was kept as " + kept +
                " and a new save was started.";
    }
    if ((c.code & 0xff) == SQLITE_READONLY) {
        result.error = "Cannot write to the save file " + path + ": it is read-only.";
        return result;
    }
    if (c.code != SQLITE_OK) {
        result.error = "Cannot open the save file " + path + ": " + c.message + ".";
        return result;
    }
    result.store = std::move(store);
    return result;
}

bool Store::moveAside(std::string& kept, std::string& why) {
    const std::string base = file_.string() + ".damaged-" + timestamp();
    std::string target = base;
    // Two recoveries in the same second must not overwrite the first kept file.
    for (int n = 2; exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);

    if (std::rename(file_.c_str(), target.c_str()) != 0) {
        why = errnoText(errno);
        return false;
    }
    // Companions keep SQLite's naming (<kept>-wal), so the kept file opens with its own WAL.
    for (const char* suffix : kCompanions) {
        const std::string from = file_.string() + suffix;
        if (!exists(from)) continue;
        if (std::rename(from.c_str(), (target + suffix).c_str()) != 0) {
            why = errnoText(errno);
            std::rename(target.c_str(), file_.c_str());
            return false;
        }
    }
    kept = target;
    return true;
}

std::unique_ptr<Store> Store::inMemory() {
    std::unique_ptr<Store> store(new Store());
    Connect c = store->connect(":memory:");
    if (c.code != SQLITE_OK) {
        // Out of memory at start-up: hand back a store that reads absent and says why.
        store->closeDatabase();
        store->lastError_ = "Cannot create the in-memory store: " + c.message;
    }
    return store;
}

fs::path Store::defaultFolder() {
    // XDG base directories: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "tinfish";
    fs::path home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        home = pw->pw_dir;
    } else {
        std::error_code ec;
        home = fs::current_path(ec);
    }
    return home / ".local" / "share" / "tinfish";
}

bool Store::fail(const std::string& what, const std::string& doing) const {
    lastError_ = what;
    if (db_) lastError_ += std::string(": ") + sqlite3_errmsg(db_);
    if (!doing.empty()) lastError_ += " (" + doing + ")";
    return false;
}

bool Store::exec(const char* sql) {
    if (!db_) return fail(kNotOpen);
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(kNotSaved, sql);
    return true;
}

bool Store::startWrite() {
    if (depth_ == 0) lastError_.clear();
    // Once a write inside a transaction failed, SQLite may already have rolled it back; any
    // further write would then land on its own, and the save would be half written.
    if (depth_ > 0 && failed_) return false;
    if (!db_) {
        if (depth_ > 0) failed_ = true;
        return fail(kNotOpen);
    }
    return true;
}

bool Store::runWrite(sqlite3_stmt* s, const std::string& doing) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return true;
    if (depth_ > 0) failed_ = true;
    return fail(kNotSaved, doing);
}

void Store::begin() {
    if (depth_++ > 0) return;
    lastError_.clear();
    failed_ = false;
    if (!exec("BEGIN IMMEDIATE")) failed_ = true;
}

void Store::commit() {
    if (depth_ == 0) return;
    if (--depth_ > 0) return;
    if (failed_) {
        if (lastError_.empty())
            lastError_ =
                "The game was not saved: the save stopped part-way and none of it was written";
        if (db_ && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    } else if (!exec("COMMIT")) {
        // A COMMIT that fails (disk full) can leave the transaction open: end it, so that
        // nothing of it lands later with some unrelated write.
        if (db_ && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    failed_ = false;
}

void Store::rollback() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        // An inner transaction given up dooms the outer one: only the outermost touches SQLite.
        failed_ = true;
        return;
    }
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    failed_ = false;
}

void Store::put(const std::string& key, int type, long long i, double f) {
    if (!startWrite()) return;
    sqlite3_stmt* s = stmts_[kUpsert];
    Reset reset(s);
    bindKey(s, key);
    sqlite3_bind_int(s, 2, type);
    if (type == kTypeInt) {
        sqlite3_bind_int64(s, 3, i);
        sqlite3_bind_null(s, 4);
    } else {
        sqlite3_bind_null(s, 3);
        sqlite3_bind_double(s, 4, f);  // SQLite stores NaN as NULL; read() turns it back.
    }
    runWrite(s, "writing " + key);
}

Store::Value Store::read(const std::string& key) const {
    Value v;
    if (!db_) return v;
    sqlite3_stmt* s = stmts_[kSelect];
    Reset reset(s);
    bindKey(s, key);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const int t = sqlite3_column_int(s, 0);
        if (t == kTypeInt) {
            v.type = Type::Int;
            v.i = sqlite3_column_int64(s, 1);
        } else if (t == kTypeFloat) {
            v.type = Type::Float;
            v.f = sqlite3_column_type(s, 2) == SQLITE_NULL ? std::nan("")
                                                           : sqlite3_column_double(s, 2);
        }
    } else if (rc != SQLITE_DONE) {
        fail(kNotRead, "reading " + key);
    }
    return v;
}

bool Store::hasKey(const std::string& key) const {
    return read(key).type != Type::Absent;
}

Store::Type Store::type(const std::string& key) const {
    return read(key).type;
}

int Store::getInt(const std::string& key, int fallback) const {
    const Value v = read(key);
    if (v.type == Type::Int) return static_cast<int>(v.i);
    if (v.type == Type::Float) {
        // Truncation of a value outside int is undefined behaviour: such a value (and NaN,
        // infinities) has no int reading, so the caller's fallback stands.
        const double t = std::trunc(v.f);
        if (t >= -2147483648.0 && t <= 2147483647.0) return static_cast<int>(t);
    }
    return fallback;
}

float Store::getFloat(const std::string& key, float fallback) const {
    const Value v = read(key);
    if (v.type == Type::Int) return static_cast<float>(v.i);
    if (v.type == Type::Float) return static_cast<float>(v.f);
    return fallback;
}

void Store::setInt(const std::string& key, int value) {
    put(key, kTypeInt, value, 0);
}

void Store::setFloat(const std::string& key, float value) {
    put(key, kTypeFloat, 0, value);
}

void Store::deleteKey(const std::string& key) {
    if (!startWrite()) return;
    sqlite3_stmt* s = stmts_[kDelete];
    Reset reset(s);
    bindKey(s, key);
    runWrite(s, "deleting " + key);
}

void Store::deleteAll() {
    if (!startWrite()) return;
    sqlite3_stmt* s = stmts_[kDeleteAll];
    Reset reset(s);
    runWrite(s, "deleting every key");
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    if (!db_) return out;
    sqlite3_stmt* s = stmts_[kKeys];
    Reset reset(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 0));
        out.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    }
    if (rc != SQLITE_DONE) fail(kNotRead, "listing the keys");
    return out;
}

Store::Transaction::Transaction(Store& store) : store_(&store) {
    store_->begin();
}

Store::Transaction::~Transaction() {
    if (!done_) store_->rollback();
}

void Store::Transaction::commit() {
    if (done_) return;
    done_ = true;
    store_->commit();
}

}  // namespace tf
