// The SQLite side of the registry: one connection per database file and process, the schema, and
// the few statements the Win32-shaped layer needs. Callers hold the registry's process lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::regdb {

enum class Hive { User, Machine };

// Fixed ids of the root keys.
constexpr int64_t kUserRootId = 1;    // HKEY_CURRENT_USER in the user database
constexpr int64_t kMachineRootId = 1; // HKEY_LOCAL_MACHINE in the machine database
constexpr int64_t kClassesRootId = 2; // HKEY_CLASSES_ROOT in the machine database

std::string UserPath();
std::string MachinePath();

struct StoredValue {
    std::string name;
    uint32_t type = 0;
    std::string data;
};

struct KeyInfo {
    uint32_t subKeys = 0, maxSubKeyLen = 0, values = 0, maxValueNameLen = 0, maxValueLen = 0;
    int64_t mtime = 0;
};

class Db {
public:
    // The open connection for a hive, opened (and the schema made) on first use or after the
    // database path or the process changed. Null when the database cannot be opened.
    static Db* For(Hive hive);

    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Transactions: every public registry call runs inside exactly one.
    bool Begin(bool write);
    bool Commit();
    void Rollback();

    bool KeyExists(int64_t id);
    int64_t FindChild(int64_t parent, std::string_view fold); // 0 when missing
    int64_t CreateChild(int64_t parent, std::string_view name, std::string_view fold);
    bool HasChildren(int64_t id);
    bool DeleteKey(int64_t id); // with its subtree and values
    bool DeleteChildren(int64_t id);
    bool ClearValues(int64_t id);
    bool Touch(int64_t id);
    std::optional<std::string> ChildAt(int64_t parent, uint32_t index, int64_t* mtime);

    std::optional<StoredValue> GetValue(int64_t key, std::string_view fold);
    std::optional<StoredValue> ValueAt(int64_t key, uint32_t index);
    bool SetValue(int64_t key, std::string_view name, std::string_view fold, uint32_t type,
                  std::string_view data);
    int DeleteValue(int64_t key, std::string_view fold); // 1 deleted, 0 missing, -1 error
    bool Info(int64_t id, KeyInfo& info);

    // Opened read-only: this user may not write the file.
    bool ReadOnly() const { return readOnly_; }

    // Whether a statement failed (busy beyond the timeout, I/O, damage) since Begin().
    bool Failed() const { return failed_; }

private:
    Db(sqlite3* db, std::string path, int pid) : db_(db), path_(std::move(path)), pid_(pid) {}
    bool Init(Hive hive);
    static std::unique_ptr<Db> OpenReadOnly(const std::string& path, int pid);
    sqlite3_stmt* Prepare(const char* sql);
    bool Exec(const char* sql);
    bool Step(sqlite3_stmt* st, bool expectRow);

    sqlite3* db_;
    std::string path_;
    int pid_;
    bool failed_ = false;
    bool readOnly_ = false;
    std::map<const char*, sqlite3_stmt*> cache_;
};

// FILETIME ticks (100 ns since 1601) of now.
int64_t NowFileTime();

} // namespace platform::regdb
