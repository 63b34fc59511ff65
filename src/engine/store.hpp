#pragma once
// The persistent key-value store: integers and floats by key, kept in SQLite.
// Absent keys read 0. A group of writes can be one transaction, so a full save is
// all-or-nothing. A store is checked before it is used (file length against its header,
// SQLite's own check, then the caller's check of what it holds) on a read-only connection, so
// a damaged file is kept aside byte for byte; the newest good backup then takes its place, or
// a fresh store is used. A store that cannot be written (read-only file or folder, another
// program's lock) is played in memory and said so; a second copy of the game on the same
// folder is refused with a message.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tf {

class Store {
  public:
    enum class Type { Absent, Int, Float };

    // The caller's check of a store's contents: empty when they are whole, else what is wrong.
    using Check = std::function<std::string(const Store&)>;

    // What the player must hear about the store at start-up.
    struct Notice {
        enum class Kind {
            None,
            Damaged,   // the file was damaged or no save at all: kept aside, a new store begun
            Restored,  // the file was damaged: kept aside, the newest good backup put back
            Unsaved,   // the file or folder cannot be written: the game plays, saves nothing
            Locked,    // another program holds the file locked: the game plays, saves nothing
        };
        Kind kind = Kind::None;
        std::string file;    // the store's file
        std::string kept;    // Damaged, Restored: where the damaged file now is
        std::string when;    // Restored: the local time of the backup put back
        std::string holder;  // Locked: the program holding the lock, when it can be told
        std::string detail;  // the technical reason, in English, for the log
    };

    struct OpenResult {
        std::unique_ptr<Store> store;  // empty when it could not be opened at all
        std::string error;             // why not (another copy running, no folder)
        std::string notice;            // the notice below in English, empty when none
        Notice what;
    };
    // Opens (or creates) `folder`/tinfish.db, taking the folder's lock. `check` judges the
    // contents of the file and of every backup; a store it refuses counts as damaged.
    static OpenResult open(const std::filesystem::path& folder, Check check = {});
    // How long a store locked by another program is waited for before it is given up.
    static void setBusyWaitMs(int ms);
    // A store in memory, for tests and runs that must leave nothing behind.
    static std::unique_ptr<Store> inMemory();
    // The default folder: $XDG_DATA_HOME/tinfish, else ~/.local/share/tinfish.
    static std::filesystem::path defaultFolder();

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool hasKey(const std::string& key) const;
    Type type(const std::string& key) const;
    // A float key read as int truncates toward zero; an int key read as float converts.
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void deleteKey(const std::string& key);
    void deleteAll();
    std::vector<std::string> keys() const;
    // False when the key is present but its value is no number (text written by another
    // program, say): getInt and getFloat then give their fallback.
    bool holdsNumber(const std::string& key) const;
    bool inTransaction() const { return depth_ > 0; }

    // Copies the store, as it is now, to the newest of three rolling backups beside the file,
    // once the copy passes the same checks as the store at start-up. Call it after a whole
    // save has been committed. False (and lastError set) when no backup was made.
    bool keepBackup();
    static constexpr int kBackups = 3;
    // tinfish.db.backup-1 (newest) .. -3 (oldest)
    std::filesystem::path backupFile(int n) const;

    // False while writes only reach memory (read-only file or folder, a foreign lock).
    bool saving() const { return !unsaved_; }

    // Why the last write did not reach the file, for a message to the player.
    enum class Failure { None, NotOpen, ReadOnly, DiskFull, Locked, Other };
    Failure lastFailure() const { return lastFailure_; }
    // Told of every failed write (outside any transaction, or the outermost commit).
    using FailureListener = std::function<void(Failure, const std::string& message)>;
    void setFailureListener(FailureListener listener) { listener_ = std::move(listener); }

    // All writes between begin and commit land together or not at all. Nesting is allowed;
    // the outermost commit writes. A Transaction that is destroyed without commit() rolls back.
    class Transaction {
      public:
        explicit Transaction(Store& store);
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        Store* store_;
        bool done_ = false;
    };

    const std::filesystem::path& file() const { return file_; }
    // A failure writing (disk full, file gone): the last error, for a message to the player.
    const std::string& lastError() const { return lastError_; }

  private:
    // What connect() met: SQLITE_OK, or the failing code and whether it means a damaged file.
    struct Connect {
        int code = 0;
        std::string message;
        bool damaged = false;
    };
    struct Value {
        Type type = Type::Absent;
        bool number = true;  // false: the row holds text or nothing where its number should be
        long long i = 0;
        double f = 0;
    };
    enum Statement { kSelect, kUpsert, kDelete, kDeleteAll, kKeys, kStatementCount };

    enum class Verdict { Absent, Empty, Good, Damaged, Locked, Unreadable };

    Store() = default;
    static Verdict inspect(const std::filesystem::path& file, const Check& check, std::string& why);
    // Judges a copy of `file` and its journal in a private folder, where SQLite may rebuild what
    // a reader of the player's own file must not touch.
    static Verdict inspectCopy(const std::filesystem::path& file, const Check& check,
                               std::string& why);
    static Verdict inspectOpened(const std::filesystem::path& file, const std::string& uri,
                                 int flags, bool mayCopy, const Check& check, std::string& why);
    bool restoreNewestBackup(const Check& check, std::string& when);
    bool loadIntoMemory(bool fromFile, std::string& why);
    bool reattach();
    void reportFailure();
    Connect connect(const std::string& path);
    void closeDatabase(bool keepWal = false);
    bool moveAside(std::string& kept, std::string& why);
    bool fail(const std::string& what, const std::string& doing = {}) const;
    bool exec(const char* sql);
    bool startWrite();
    bool runWrite(sqlite3_stmt* s, const std::string& doing);
    Value read(const std::string& key) const;
    void begin();
    void commit();
    void rollback();
    void put(const std::string& key, int type, long long i, double f);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[kStatementCount] = {};
    std::filesystem::path file_;
    int lockFd_ = -1;
    int depth_ = 0;
    bool failed_ = false;
    bool unsaved_ = false;      // writes go to a copy in memory
    bool canReattach_ = false;  // that copy holds all the file held, so it may replace it
    Failure unsavedWhy_ = Failure::None;
    mutable Failure lastFailure_ = Failure::None;
    Check check_;
    FailureListener listener_;
    mutable std::string lastError_;
};

}  // namespace tf
