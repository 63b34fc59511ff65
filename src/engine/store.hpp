#pragma once
// The persistent key-value store: integers and floats by key, kept in SQLite.
// Absent keys read 0. A group of writes can be one transaction, so a full save is
// all-or-nothing. A damaged file is moved aside (kept, renamed with a timestamp) and a fresh
// store is used; a second copy of the game on the same folder is refused with a message.
#include <filesystem>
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

    struct OpenResult {
        std::unique_ptr<Store> store;  // empty when it could not be opened at all
        std::string error;             // why not (another copy running, folder not writable)
        std::string notice;            // set when a damaged file was moved aside
    };
    // Opens (or creates) `folder`/tinfish.db, taking the folder's lock.
    static OpenResult open(const std::filesystem::path& folder);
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
        long long i = 0;
        double f = 0;
    };
    enum Statement { kSelect, kUpsert, kDelete, kDeleteAll, kKeys, kStatementCount };

    Store() = default;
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
    mutable std::string lastError_;
};

}  // namespace tf
