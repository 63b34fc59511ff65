#include "engine/store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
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

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

int busyWaitMs = 2000;

Store::Failure failureOf(int code) {
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return Store::Failure::ReadOnly;
        case SQLITE_FULL:
            return Store::Failure::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Store::Failure::Locked;
        default:
            return Store::Failure::Other;
    }
}

// The file cannot be written here, though it may well be read: played in memory.
bool isUnwritable(int code) {
    return failureOf(code) == Store::Failure::ReadOnly;
}

std::uint32_t bigEndian(const unsigned char* b, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[i];
    return v;
}

// The local time a file was last written, as the player reads a clock.
std::string fileTime(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return "?";
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The program holding a POSIX lock on the file, by the name the system gives its process.
std::string lockHolder(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream in(line);
        std::string n, kind, mode, access, pid, dev;
        in >> n >> kind;
        if (kind == "->") in >> kind;  // a waiter, listed under the holder
        in >> mode >> access >> pid >> dev;
        const auto colon = dev.rfind(':');
        if (colon == std::string::npos) continue;
        if (dev.substr(colon + 1) != std::to_string(st.st_ino)) continue;
        if (pid == std::to_string(::getpid())) continue;
        std::ifstream comm("/proc/" + pid + "/comm");
        std::string name;
        if (std::getline(comm, name) && !name.empty()) return name + " (process " + pid + ")";
        return "process " + pid;
    }
    return {};
}

// Reads SQLite's answer to a check pragma: "ok", or the first complaint.
int checkPragma(sqlite3* db, const char* sql, std::string& verdict) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    int rows = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(s);
        if (rc != SQLITE_ROW) break;
        if (++rows == 1 && sqlite3_column_text(s, 0))
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    // One line for the log: SQLite's complaints come several lines long.
    for (char& c : verdict)
        if (c == '\n' || c == '\r') c = ' ';
    if (rc == SQLITE_DONE && rows != 1) verdict = "no verdict";
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// How to open a file only to read it. In a folder that cannot be written SQLite cannot make
// the WAL index a WAL-mode file needs, so such a file is read as unchanging (it is: nobody can
// write there), unless a WAL holds commits the file itself lacks.
std::string readOnlyUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    uri += "?mode=ro";
    std::error_code ec;
    const auto wal = fs::file_size(file.string() + "-wal", ec);
    if (::access(file.parent_path().c_str(), W_OK) != 0 && (ec || wal == 0)) uri += "&immutable=1";
    return uri;
}

constexpr int kReadOnlyFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;

bool fsyncPath(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

void Store::setBusyWaitMs(int ms) {
    busyWaitMs = ms;
}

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
    if (db_) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, busyWaitMs);
    }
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

// A game killed while saving leaves a journal to roll back, or a WAL whose index must be
// rebuilt, before the file can be read, and a reader that may not write cannot do either: the
// file is sound, only this look at it fails.
bool needsRepairToRead(int code) {
    return code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY ||
           code == SQLITE_READONLY_CANTINIT || code == SQLITE_READONLY_CANTLOCK;
}

Store::Verdict Store::inspectCopy(const fs::path& file, const Check& check, std::string& why) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "tinfish-look-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        why = "its journal could not be read (" + errnoText(errno) + ")";
        return Verdict::Unreadable;
    }
    const fs::path folder = pattern;
    const fs::path copy = folder / "save.db";
    Verdict v = Verdict::Unreadable;
    bool copied = fs::copy_file(file, copy, ec);
    for (const char* journal : {"-wal", "-journal"}) {
        if (copied && present(file.string() + journal))
            copied = fs::copy_file(file.string() + journal, copy.string() + journal, ec);
    }
    if (copied) {
        v = inspectOpened(copy, copy.string(), SQLITE_OPEN_READWRITE, false, check, why);
    } else {
        why = "its journal could not be read (" + ec.message() + ")";
    }
    fs::remove_all(folder, ec);
    return v;
}

Store::Verdict Store::inspect(const fs::path& file, const Check& check, std::string& why) {
    return inspectOpened(file, readOnlyUri(file), kReadOnlyFlags, true, check, why);
}

Store::Verdict Store::inspectOpened(const fs::path& file, const std::string& uri, int flags,
                                    bool mayCopy, const Check& check, std::string& why) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file, ec);
    if (link.type() == fs::file_type::not_found) return Verdict::Absent;
    const fs::file_status target = fs::status(file, ec);
    if (fs::is_symlink(link) && target.type() == fs::file_type::not_found) {
        why = "it is a link to " + fs::read_symlink(file, ec).string() + ", which does not exist";
        return Verdict::Damaged;
    }
    if (target.type() == fs::file_type::directory) {
        why = "it is a folder, not a file";
        return Verdict::Damaged;
    }
    if (target.type() != fs::file_type::regular) {
        why = "it is not a regular file";
        return Verdict::Damaged;
    }
    const auto size = fs::file_size(file, ec);
    if (ec) {
        why = ec.message();
        return Verdict::Unreadable;
    }
    if (size == 0) return Verdict::Empty;

    // The header tells the file's length (when its change counter vouches for it); SQLite
    // reads the missing tail of a file cut short as zeros and passes its own checks with keys
    // and values read back wrong, so the length is checked first.
    unsigned char header[100] = {};
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            why = errnoText(errno);
            return Verdict::Unreadable;
        }
        in.read(reinterpret_cast<char*>(header), sizeof header);
        if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
            std::memcmp(header, "SQLite format 3", 16) != 0) {
            why = "it is not a save file";
            return Verdict::Damaged;
        }
    }
    std::uint32_t pageSize = bigEndian(header + 16, 2);
    if (pageSize == 1) pageSize = 65536;
    const std::uint32_t pages = bigEndian(header + 28, 4);
    const bool pagesValid = pages != 0 && bigEndian(header + 24, 4) == bigEndian(header + 92, 4);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
        why = "its header is damaged";
        return Verdict::Damaged;
    }
    if (size % pageSize != 0 || (pagesValid && size < std::uintmax_t{pages} * pageSize)) {
        why = "it is cut short (" + std::to_string(size) + " bytes of " +
              std::to_string(std::uintmax_t{pages} * pageSize) + ")";
        return Verdict::Damaged;
    }

    // Read-only, so the file is judged exactly as it was found: no journal mode switched, no
    // journal rolled back, nothing checkpointed into it.
    std::unique_ptr<Store> look(new Store());
    int rc = sqlite3_open_v2(uri.c_str(), &look->db_, flags, nullptr);
    if (look->db_) {
        sqlite3_extended_result_codes(look->db_, 1);
        sqlite3_busy_timeout(look->db_, busyWaitMs);
    }
    const auto recoverable = [&](int code) {
        return mayCopy && (needsRepairToRead(code) ||
                           (look->db_ && needsRepairToRead(sqlite3_extended_errcode(look->db_))));
    };
    auto verdictOf = [&](int code) {
        why = look->db_ && sqlite3_extended_errcode(look->db_) == code ? sqlite3_errmsg(look->db_)
                                                                       : sqlite3_errstr(code);
        if (isDamage(code)) return Verdict::Damaged;
        if (failureOf(code) == Failure::Locked) return Verdict::Locked;
        return Verdict::Unreadable;
    };
    if (rc != SQLITE_OK) {
        if (recoverable(rc)) return look.reset(), inspectCopy(file, check, why);
        return verdictOf(rc);
    }
    std::string verdict;
    rc = checkPragma(look->db_, "PRAGMA quick_check", verdict);
    if (rc != SQLITE_OK) {
        if (recoverable(rc)) return look.reset(), inspectCopy(file, check, why);
        return verdictOf(rc);
    }
    if (verdict != "ok") {
        why = "integrity check: " + verdict;
        return Verdict::Damaged;
    }

    // The table must be the store's own; a database of only other tables is someone else's.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(look->db_,
                            "SELECT (SELECT count(*) FROM sqlite_schema),"
                            " (SELECT group_concat(name || ':' || type, ',') FROM"
                            "  (SELECT name, type FROM pragma_table_info('entries') ORDER BY cid))",
                            -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(st);
        return verdictOf(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
    }
    const int objects = sqlite3_column_int(st, 0);
    const auto* cols = sqlite3_column_text(st, 1);
    const std::string columns = cols ? reinterpret_cast<const char*>(cols) : "";
    sqlite3_finalize(st);
    if (objects == 0) return Verdict::Empty;
    if (columns != "key:TEXT,type:INTEGER,ival:INTEGER,fval:REAL") {
        why = columns.empty() ? "it holds no saved game"
                              : "its table has the wrong columns (" + columns + ")";
        return Verdict::Damaged;
    }
    for (int i = 0; i < kStatementCount; ++i) {
        rc = sqlite3_prepare_v3(look->db_, kStatementSql[i], -1, 0, &look->stmts_[i], nullptr);
        if (rc != SQLITE_OK) return verdictOf(rc);
    }
    if (check) {
        std::string wrong = check(*look);
        if (!look->lastError_.empty()) {
            why = look->lastError_;
            return Verdict::Damaged;
        }
        if (!wrong.empty()) {
            why = wrong;
            return Verdict::Damaged;
        }
    }
    return Verdict::Good;
}

fs::path Store::backupFile(int n) const {
    return file_.string() + ".backup-" + std::to_string(n);
}

bool Store::restoreNewestBackup(const Check& check, std::string& when) {
    for (int n = 1; n <= kBackups; ++n) {
        const fs::path backup = backupFile(n);
        std::string why;
        if (inspect(backup, check, why) != Verdict::Good) continue;
        // Copied, never moved: the backup stays a backup until a newer good save replaces it.
        const fs::path temp = file_.string() + ".restoring";
        std::error_code ec;
        fs::remove(temp, ec);
        if (!fs::copy_file(backup, temp, ec) || !fsyncPath(temp)) {
            fs::remove(temp, ec);
            continue;
        }
        if (std::rename(temp.c_str(), file_.c_str()) != 0) {
            fs::remove(temp, ec);
            continue;
        }
        fsyncPath(file_.parent_path());
        when = fileTime(backup);
        return true;
    }
    return false;
}

bool Store::loadIntoMemory(bool fromFile, std::string& why) {
    closeDatabase();
    Connect c = connect(":memory:");
    if (c.code != SQLITE_OK) {
        why = c.message;
        return false;
    }
    unsaved_ = true;
    canReattach_ = false;
    if (!fromFile) return true;
    for (sqlite3_stmt*& s : stmts_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    sqlite3* src = nullptr;
    int rc = sqlite3_open_v2(readOnlyUri(file_).c_str(), &src, kReadOnlyFlags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(src, busyWaitMs);
        sqlite3_backup* b = sqlite3_backup_init(db_, "main", src, "main");
        if (b) {
            rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(db_);
        }
    }
    if (rc != SQLITE_OK) why = src ? sqlite3_errmsg(src) : sqlite3_errstr(rc);
    sqlite3_close_v2(src);
    for (int i = 0; i < kStatementCount && rc == SQLITE_OK; ++i)
        rc = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i],
                                nullptr);
    if (rc != SQLITE_OK) {
        // What could not be copied stays in the file; the game plays on an empty copy and
        // must never write it over the file.
        closeDatabase();
        connect(":memory:");
        return true;
    }
    canReattach_ = true;
    return true;
}

bool Store::reattach() {
    if (!unsaved_ || !canReattach_ || depth_ > 0) return false;
    // Asked of the system first: a connection SQLite opens read-only (it falls back without a
    // word) leaves state behind that keeps the next one from writing.
    if (::access(file_.parent_path().c_str(), W_OK) != 0 ||
        (present(file_) && ::access(file_.c_str(), W_OK) != 0))
        return false;
    // SQLite gives the WAL and its index the file's own permissions when it makes them: made
    // while the file was read-only, they would keep every write out now that it is not.
    struct stat st {};
    if (::stat(file_.c_str(), &st) == 0)
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::string companion = file_.string() + suffix;
            if (present(companion) && ::access(companion.c_str(), W_OK) != 0 &&
                ::chmod(companion.c_str(), st.st_mode & 07777) != 0)
                return false;
        }
    sqlite3* memory = db_;
    for (sqlite3_stmt*& s : stmts_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    db_ = nullptr;
    Connect c = connect(file_.string());
    int rc = c.code;
    if (rc == SQLITE_OK) {
        // The copy in memory began as the file and holds every write since: it replaces the
        // file's rows, in one transaction. Row by row rather than page by page, so the file
        // keeps its own page size and journal mode.
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE; DELETE FROM entries", nullptr, nullptr, nullptr);
        sqlite3_stmt* rows = nullptr;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(memory, "SELECT key, type, ival, fval FROM entries", -1, &rows,
                                    nullptr);
        while (rc == SQLITE_OK && sqlite3_step(rows) == SQLITE_ROW) {
            sqlite3_stmt* up = stmts_[kUpsert];
            for (int col = 0; col < 4; ++col)
                sqlite3_bind_value(up, col + 1, sqlite3_column_value(rows, col));
            rc = sqlite3_step(up) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
            sqlite3_reset(up);
            sqlite3_clear_bindings(up);
        }
        sqlite3_finalize(rows);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && db_ && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        for (sqlite3_stmt*& s : stmts_) {
            sqlite3_finalize(s);
            s = nullptr;
        }
        if (db_) sqlite3_close_v2(db_);
        db_ = memory;
        for (int i = 0; i < kStatementCount; ++i)
            sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i],
                               nullptr);
        return false;
    }
    sqlite3_close_v2(memory);
    unsaved_ = false;
    canReattach_ = false;
    unsavedWhy_ = Failure::None;
    return true;
}

Store::OpenResult Store::open(const fs::path& folder, Check check) {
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
    store->check_ = check;
    store->file_ = dir / "tinfish.db";
    const std::string path = store->file_.string();
    Notice& what = result.what;
    what.file = path;

    // The lock comes before any look at the database: a second copy must never move aside
    // the file the first copy is writing. In a folder that cannot be written an existing
    // lock file is still taken; with none, no other copy can write here either.
    const fs::path lockPath = dir / "tinfish.lock";
    do {
        store->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (store->lockFd_ < 0 && errno == EINTR);
    if (store->lockFd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        store->lockFd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (store->lockFd_ >= 0) {
        int rc;
        do {
            rc = ::flock(store->lockFd_, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            if (errno == EWOULDBLOCK)
                result.error = "Another copy of Tinfish is already using " + where +
                               ". Close it and start again.";
            else
                result.error =
                    "Cannot lock the save folder " + where + ": " + errnoText(errno) + ".";
            return result;
        }
    }

    std::string why;
    Verdict v = inspect(store->file_, check, why);
    // An empty file beside good backups is a save cut to nothing, not a first run.
    if (v == Verdict::Empty) {
        for (int n = 1; n <= kBackups; ++n) {
            std::string unused;
            if (inspect(store->backupFile(n), check, unused) == Verdict::Good) {
                v = Verdict::Damaged;
                why = "it is empty";
                break;
            }
        }
    }

    auto playInMemory = [&](bool fromFile, Notice::Kind kind, Failure failure) {
        std::string memWhy;
        if (!store->loadIntoMemory(fromFile, memWhy)) {
            result.error = "Cannot open the save file " + path + ": " + why + ".";
            return false;
        }
        store->unsavedWhy_ = failure;
        what.kind = kind;
        what.detail = why;
        if (kind == Notice::Kind::Locked) {
            what.holder = lockHolder(store->file_);
            result.notice = "The save file " + path + " is locked by " +
                            (what.holder.empty() ? "another program" : what.holder) +
                            "; this game cannot be saved. Close that program and start again.";
        } else {
            result.notice = "The save file " + path + " cannot be written (" + why +
                            "); the game goes on, but progress cannot be saved.";
        }
        return true;
    };

    if (v == Verdict::Locked) {
        if (!playInMemory(false, Notice::Kind::Locked, Failure::Locked)) return result;
        result.store = std::move(store);
        return result;
    }
    if (v == Verdict::Unreadable) {
        if (!playInMemory(false, Notice::Kind::Unsaved, Failure::ReadOnly)) return result;
        result.store = std::move(store);
        return result;
    }
    if (v == Verdict::Damaged) {
        std::string kept, moveWhy;
        if (!store->moveAside(kept, moveWhy)) {
            // Left where it is, the damaged file is not written over: the game plays on an
            // empty copy in memory.
            why += "; it could not be moved aside: " + moveWhy;
            if (!playInMemory(false, Notice::Kind::Unsaved, Failure::ReadOnly)) return result;
            result.store = std::move(store);
            return result;
        }
        what.kept = kept;
        what.detail = why;
        std::string when;
        if (store->restoreNewestBackup(check, when)) {
            what.kind = Notice::Kind::Restored;
            what.when = when;
            result.notice = "The save was damaged (" + why + "); the game was restored from " +
                            when + ". The damaged file was kept as " + kept + ".";
        } else {
            what.kind = Notice::Kind::Damaged;
            result.notice = "The saved game could not be read (" + why + "); it was kept as " +
                            kept + " and a new save was started.";
        }
    }

    Connect c = store->connect(path);
    if (c.damaged && what.kind == Notice::Kind::None) {
        // Damage the read-only look did not meet (a WAL that fails on replay).
        store->closeDatabase(true);
        std::string kept, moveWhy;
        if (store->moveAside(kept, moveWhy)) {
            what.kind = Notice::Kind::Damaged;
            what.kept = kept;
            what.detail = c.message;
            result.notice =
                "The saved game could not be read (the file is damaged); it was kept "
                "as " +
                kept + " and a new save was started.";
            c = store->connect(path);
        }
    }
    if (c.code != SQLITE_OK && (isUnwritable(c.code) || failureOf(c.code) == Failure::Locked)) {
        why = c.message;
        const bool locked = failureOf(c.code) == Failure::Locked;
        const bool readable = !locked && (v == Verdict::Good || v == Verdict::Empty);
        const Notice restoredOrKept = what;
        if (!playInMemory(readable, locked ? Notice::Kind::Locked : Notice::Kind::Unsaved,
                          locked ? Failure::Locked : Failure::ReadOnly))
            return result;
        // No file yet: the copy in memory is all there is, and may become the file later.
        if (v == Verdict::Absent && !locked) store->canReattach_ = true;
        if (restoredOrKept.kind != Notice::Kind::None) {
            // The restore happened; saving is what fails now. The player hears of both.
            result.notice = restoredOrKept.kind == Notice::Kind::Restored
                                ? "The save was damaged; the game was restored from " +
                                      restoredOrKept.when + ". " + result.notice
                                : result.notice;
        }
        result.store = std::move(store);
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
    for (int n = 2; present(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);

    if (std::rename(file_.c_str(), target.c_str()) != 0) {
        why = errnoText(errno);
        return false;
    }
    // Companions keep SQLite's naming (<kept>-wal), so the kept file opens with its own WAL.
    for (const char* suffix : kCompanions) {
        const std::string from = file_.string() + suffix;
        if (!present(from)) continue;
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
    lastFailure_ = db_ ? failureOf(sqlite3_extended_errcode(db_)) : Failure::NotOpen;
    return false;
}

void Store::reportFailure() {
    if (depth_ > 0) return;
    if (unsaved_ && lastError_.empty()) {
        lastError_ = std::string(kNotSaved) + ": " +
                     (unsavedWhy_ == Failure::Locked
                          ? "the save file " + file_.string() + " is locked by another program"
                          : "the save file " + file_.string() + " cannot be written");
        lastFailure_ = unsavedWhy_;
    }
    if (!lastError_.empty() && listener_) listener_(lastFailure_, lastError_);
}

bool Store::exec(const char* sql) {
    if (!db_) return fail(kNotOpen);
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(kNotSaved, sql);
    return true;
}

bool Store::startWrite() {
    if (depth_ == 0) {
        lastError_.clear();
        lastFailure_ = Failure::None;
        // Every save tries the file again: a folder made writable again takes this game's
        // progress from the next save on.
        reattach();
    }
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
    if (depth_ == 0) reattach();
    if (depth_++ > 0) return;
    lastError_.clear();
    lastFailure_ = Failure::None;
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
    reportFailure();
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
    reportFailure();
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
            v.number = sqlite3_column_type(s, 1) == SQLITE_INTEGER;
            v.i = v.number ? sqlite3_column_int64(s, 1) : 0;
        } else if (t == kTypeFloat) {
            v.type = Type::Float;
            const int c = sqlite3_column_type(s, 2);
            // SQLite keeps a NaN as NULL; an integer there is a number too.
            v.number = c == SQLITE_FLOAT || c == SQLITE_INTEGER || c == SQLITE_NULL;
            v.f = c == SQLITE_NULL ? std::nan("") : v.number ? sqlite3_column_double(s, 2) : 0;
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

bool Store::holdsNumber(const std::string& key) const {
    const Value v = read(key);
    return v.type == Type::Absent || v.number;
}

int Store::getInt(const std::string& key, int fallback) const {
    const Value v = read(key);
    if (!v.number) return fallback;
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
    if (!v.number) return fallback;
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
    reportFailure();
}

void Store::deleteAll() {
    if (!startWrite()) return;
    sqlite3_stmt* s = stmts_[kDeleteAll];
    Reset reset(s);
    runWrite(s, "deleting every key");
    reportFailure();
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

bool Store::keepBackup() {
    if (!db_ || unsaved_ || depth_ > 0 || file_.empty()) return false;
    const fs::path temp = file_.string() + ".backup-new";
    std::error_code ec;
    fs::remove(temp, ec);  // a copy of ours cut short by a kill, never the player's only one
    sqlite3* copy = nullptr;
    int rc =
        sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(copy, "main", db_, "main");
        rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(copy);
        if (b) sqlite3_backup_finish(b);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        // A backup stands alone: one file, in the plain journal mode, with nothing beside it.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    const std::string sqliteWhy = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
    sqlite3_close_v2(copy);
    std::string why;
    if (rc == SQLITE_OK && !fsyncPath(temp)) rc = SQLITE_IOERR;
    if (rc != SQLITE_OK || inspect(temp, check_, why) != Verdict::Good) {
        lastError_ =
            "The backup of the save was not made: " +
            (rc != SQLITE_OK ? sqliteWhy : "the copy did not pass its check (" + why + ")");
        lastFailure_ = rc == SQLITE_OK ? Failure::Other : failureOf(rc);
        fs::remove(temp, ec);
        return false;
    }
    // Each rename is atomic, and the oldest backup goes only when a good new one is there.
    for (int n = kBackups - 1; n >= 1; --n)
        if (present(backupFile(n))) std::rename(backupFile(n).c_str(), backupFile(n + 1).c_str());
    if (std::rename(temp.c_str(), backupFile(1).c_str()) != 0) {
        lastError_ = "The backup of the save was not made: " + errnoText(errno);
        lastFailure_ = Failure::Other;
        return false;
    }
    fsyncPath(file_.parent_path());
    return true;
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
