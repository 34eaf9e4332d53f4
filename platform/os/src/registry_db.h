// The SQLite side of the registry: one connection per database file and process, the schema, and
// the few statements the Win32-shaped layer needs. Callers hold the registry's process lock.
#pragma once

#include "tlos/registry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::regdb {

enum class Hive { User, Machine };

// Fixed ids of the root keys.
constexpr int64_t kUserRootId = 1;    // HKEY_CURRENT_USER in the user database
constexpr int64_t kMachineRootId = 1; // HKEY_LOCAL_MACHINE in the machine database
constexpr int64_t kClassesRootId = 2; // HKEY_CLASSES_ROOT in the machine database

constexpr int kBusyTimeoutMs = 15000;

std::string UserPath();
std::string MachinePath();

struct StoredValue {
    std::string name;
    uint32_t type = 0;
    std::string data;
};

using Damage = RegistryDamage;

// Damage found since the last call, to be told to the user once (outside the registry lock).
std::vector<Damage> TakeDamageNotices();
// Every damage this process found, oldest first.
std::vector<Damage> DamageFound();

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
    bool DeleteChildren(int64_t id); // the whole subtree below, the key itself kept
    bool ClearValues(int64_t id);
    bool Touch(int64_t id);
    // Enumeration reads from one snapshot of the key's children or values per handle (`cursor`),
    // so listing n entries costs n, not n². A listing that goes on from the index it reached
    // stays on its snapshot even while others write (it sees the key as it was when it began);
    // any other index is checked against the key's stamp, which moves on every change.
    std::optional<std::string> ChildAt(int64_t parent, uint32_t index, uint32_t cursor,
                                       int64_t* mtime);

    std::optional<StoredValue> GetValue(int64_t key, std::string_view fold);
    std::optional<StoredValue> ValueAt(int64_t key, uint32_t index, uint32_t cursor);
    bool SetValue(int64_t key, std::string_view name, std::string_view fold, uint32_t type,
                  std::string_view data);
    int DeleteValue(int64_t key, std::string_view fold); // 1 deleted, 0 missing, -1 error
    bool Info(int64_t id, KeyInfo& info);

    // Opened read-only: this user may not write the file.
    bool ReadOnly() const { return readOnly_; }

    // Whether a statement failed (busy beyond the timeout, I/O, damage) since Begin().
    bool Failed() const { return failed_; }

private:
    struct Child {
        std::string name;
        int64_t mtime = 0;
    };
    template <typename T> struct Snapshot {
        int64_t key = 0;
        uint32_t cursor = 0;
        int64_t stamp = -1;
        uint32_t next = 0; // the index a listing in progress asks for next
        uint64_t used = 0; // for dropping the least recently used
        std::vector<T> items;
    };
    template <typename T> using Snapshots = std::vector<Snapshot<T>>;
    template <typename T, typename Load>
    const std::vector<T>* Cached(Snapshots<T>& cache, int64_t key, uint32_t cursor,
                                 uint32_t index, Load load);

    Db(sqlite3* db, std::string path, int pid) : db_(db), path_(std::move(path)), pid_(pid) {}
    static std::unique_ptr<Db> Open(Hive hive, const std::string& path, int pid);
    static std::unique_ptr<Db> OpenWritable(Hive hive, const std::string& path, int pid,
                                            bool& damaged, std::string& problem);
    static std::unique_ptr<Db> OpenReadOnly(const std::string& path, int pid, bool& damaged,
                                            std::string& problem);
    bool Init(Hive hive);
    std::string Check(bool& damaged);
    bool SameFile() const;
    void NoteFile();
    std::optional<int64_t> Stamp(int64_t key);
    const std::vector<StoredValue>* Values(int64_t key);
    const std::vector<Child>* Children(int64_t parent);
    sqlite3_stmt* Prepare(const char* sql);
    bool Exec(const char* sql);
    bool Step(sqlite3_stmt* st, bool expectRow);
    template <typename Row> bool StepAll(sqlite3_stmt* st, Row row);
    bool DeleteBelow(int64_t id, bool withKey);

    sqlite3* db_;
    std::string path_;
    int pid_;
    bool failed_ = false;
    bool readOnly_ = false;
    std::map<const char*, sqlite3_stmt*> cache_;
    dev_t dev_ = 0; // the file opened, to notice when it was moved aside or replaced
    ino_t ino_ = 0;
    // A few keys, so that a walk down a tree keeps each level's listing.
    Snapshots<StoredValue> values_;
    Snapshots<Child> children_;
    uint64_t uses_ = 0;
};

// FILETIME ticks (100 ns since 1601) of now.
int64_t NowFileTime();

} // namespace platform::regdb
