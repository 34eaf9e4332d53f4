/*
 * Keeps registry keys and values in two SQLite tables and gives the registry calls small
 * operations on them. A connection is set up by Init, and work then runs between Begin and Commit
 * or Rollback. Statements are prepared once and cached by their SQL, and an error sets failed_,
 * which stays set until the next Begin and makes Commit roll back. Changes to what a key holds
 * move its mtime through Touch; enumeration relies on that stamp to know when its in-memory
 * snapshots are out of date.
 */
#include "registry_db.h"

#include "tlos/paths.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <thread>

namespace platform::regdb {
namespace {

// An unset variable and an empty one look the same to the callers, which then fall through to the
// next choice.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// AUTOINCREMENT keeps ids of deleted keys from being reused, so an old handle finds its key gone
// and never lands on a newer one. UNIQUE(parent, fold) makes names case-insensitive among siblings
// and indexes the lookups. It does not cover the roots, since SQLite treats NULL parents as
// distinct; their fixed ids do that.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS keys(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  mtime INTEGER NOT NULL DEFAULT 0,
  UNIQUE(parent, fold));
CREATE TABLE IF NOT EXISTS vals(
  key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(key, fold));
)sql";

// After each commit. A passive checkpoint every thousand pages, as SQLite does by default; when
// readers kept it from finishing and the log grew past 16 MB, one that waits a moment for the
// readers (each holds its snapshot for one short call) and truncates the log.
int OnWalCommit(void*, sqlite3* db, const char*, int pages) {
    // A log of 5000 pages gets the truncating checkpoint, one of 1500 the passive one. Their
    // results are ignored because the commit already stands and a later commit tries again. The
    // usual busy timeout is put back at once, as it belongs to the connection and would otherwise
    // apply to later calls.
    if (pages >= 4096) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
    } else if (pages >= 1000) {
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    // SQLite passes any other result on to the statement that committed, which would make a
    // finished commit look failed.
    return SQLITE_OK;
}

} // namespace

int64_t NowFileTime() {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // FILETIME counts 100 ns ticks from 1601, and the constant is the Unix epoch on that scale.
    // One second after that epoch gives 10000000 + 116444736000000000 = 116444736010000000.
    return (ns / 100) + 116444736000000000LL;
}

std::string UserPath() {
    // This override comes first here and in MachinePath, so one variable moves both databases;
    // their file names differ, so they can share the directory.
    std::string dir = Env("TL_REGISTRY_DIR");
    if (!dir.empty())
        return JoinPath(dir, "registry.db");
    // Next comes the XDG configuration directory, and without it .config under HOME.
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty())
        config = JoinPath(Env("HOME"), ".config");
    return JoinPath(JoinPath(config, "vardello"), "registry.db");
}

std::string MachinePath() {
    std::string dir = Env("TL_REGISTRY_DIR");
    if (!dir.empty())
        return JoinPath(dir, "machine.db");
    return JoinPath(DirPart(LibraryDir()), "var/vardello/machine.db");
}

Db::~Db() {
    // Statements go before the connection: sqlite3_close refuses to close while any is left.
    for (auto& [sql, st] : cache_)
        sqlite3_finalize(st);
    sqlite3_close(db_);
}

bool Db::Init(Hive hive) {
    // WAL lets readers go on while one program writes; NORMAL syncing keeps every committed call
    // across a crash of any program (only a power cut may lose the last moments).
    // Switching to WAL takes the database for itself and does not wait on the busy handler, so
    // programs opening a new database together retry here.
    bool wal = false;
    // At 10 ms a round, the sleeps add up to at most 15 seconds.
    for (int i = 0; i < 1500 && !wal; ++i) {
        int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        wal = rc == SQLITE_OK;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            return false; // read-only or damaged: no use waiting
        if (!wal)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Foreign keys are off by default, belong to the connection and cannot be switched inside a
    // transaction, so this has to precede Begin. Without them, deleting a key would leave its
    // values behind.
    if (!wal || !Exec("PRAGMA synchronous=NORMAL") || !Exec("PRAGMA foreign_keys=ON") ||
        !Exec("PRAGMA journal_size_limit=4194304"))
        return false;
    // SQLite has one such hook per connection and its automatic checkpoint uses it too, so
    // OnWalCommit has to do the thousand-page checkpoint itself.
    sqlite3_wal_hook(db_, OnWalCommit, nullptr);
    // The write lock makes programs that start together set up the tables one after another. IF
    // NOT EXISTS and OR IGNORE turn the later runs into no-ops.
    if (!Begin(true))
        return false;
    bool ok = Exec(kSchema);
    // The root ids are fixed because Resolve reaches the roots by constant id and not by name.
    if (ok && hive == Hive::User)
        ok = Exec("INSERT OR IGNORE INTO keys(id,parent,name,fold) "
                  "VALUES(1,NULL,'HKEY_CURRENT_USER','hkey_current_user')");
    if (ok && hive == Hive::Machine)
        ok = Exec("INSERT OR IGNORE INTO keys(id,parent,name,fold) "
                  "VALUES(1,NULL,'HKEY_LOCAL_MACHINE','hkey_local_machine'),"
                  "(2,NULL,'HKEY_CLASSES_ROOT','hkey_classes_root')");
    if (!ok) {
        Rollback();
        return false;
    }
    return Commit();
}

bool Db::Exec(const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        failed_ = true;
    return rc == SQLITE_OK;
}

bool Db::Begin(bool write) {
    // Errors are counted per transaction: cleared here, then kept until the next one begins.
    failed_ = false;
    // A writer takes the write lock at the start, so what it reads, such as whether a child
    // exists, still holds when it writes. It also does its waiting here and not halfway through.
    return Exec(write ? "BEGIN IMMEDIATE" : "BEGIN");
}

// Statements are reset first so that no half-read SELECT keeps a snapshot open after the call.
bool Db::Commit() {
    for (auto& [sql, st] : cache_)
        sqlite3_reset(st);
    // After any failed statement COMMIT is not even tried, so a half-done change cannot be kept.
    if (!failed_ && Exec("COMMIT"))
        return true;
    Rollback();
    return false;
}

void Db::Rollback() {
    for (auto& [sql, st] : cache_)
        sqlite3_reset(st);
    // SQLite rolls back by itself on some errors, and a second ROLLBACK would then fail. The plain
    // sqlite3_exec leaves failed_ as it was.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// There is one statement per SQL text, so preparing a text again resets it and ends any earlier
// use. A caller that is still reading rows may prepare other texts, but not the same one.
sqlite3_stmt* Db::Prepare(const char* sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) {
        sqlite3_reset(it->second);
        // A reset keeps the old bindings, so they are cleared separately.
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        failed_ = true;
        return nullptr;
    }
    cache_[sql] = st;
    return st;
}

// Runs a statement to its first row (expectRow) or to completion.
bool Db::Step(sqlite3_stmt* st, bool expectRow) {
    int rc = sqlite3_step(st);
    // Running out of rows is not an error: with expectRow the result is then false while failed_
    // stays clear, which is how callers tell "not there" from "broken".
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failed_ = true;
    return expectRow ? rc == SQLITE_ROW : rc == SQLITE_DONE;
}

namespace {
void BindText(sqlite3_stmt* st, int i, std::string_view s) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
    sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}
std::string ColumnBytes(sqlite3_stmt* st, int i) {
    // The pointer is fetched before the length, the order SQLite advises. It is null for an empty
    // blob and lasts only until the next step or reset, hence the copy.
    const void* p = sqlite3_column_blob(st, i);
    int n = sqlite3_column_bytes(st, i);
    return p && n > 0 ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n))
                      : std::string();
}
} // namespace

bool Db::KeyExists(int64_t id) {
    sqlite3_stmt* st = Prepare("SELECT 1 FROM keys WHERE id=?");
    if (!st)
        return false;
    sqlite3_bind_int64(st, 1, id);
    return Step(st, true);
}

// Expects a name already folded by the caller. The UNIQUE constraint allows at most one match; 0
// means none, or a failure.
int64_t Db::FindChild(int64_t parent, std::string_view fold) {
    sqlite3_stmt* st = Prepare("SELECT id FROM keys WHERE parent=? AND fold=?");
    if (!st)
        return 0;
    sqlite3_bind_int64(st, 1, parent);
    BindText(st, 2, fold);
    return Step(st, true) ? sqlite3_column_int64(st, 0) : 0;
}

int64_t Db::CreateChild(int64_t parent, std::string_view name, std::string_view fold) {
    sqlite3_stmt* st = Prepare("INSERT INTO keys(parent,name,fold,mtime) VALUES(?,?,?,?)");
    if (!st)
        return 0;
    sqlite3_bind_int64(st, 1, parent);
    BindText(st, 2, name);
    BindText(st, 3, fold);
    sqlite3_bind_int64(st, 4, NowFileTime());
    // A sibling with the same folded name breaks the UNIQUE constraint and fails the whole
    // transaction, so callers look with FindChild first. They also touch the parent themselves.
    if (!Step(st, false))
        return 0;
    return sqlite3_last_insert_rowid(db_);
}

bool Db::HasChildren(int64_t id) {
    sqlite3_stmt* st = Prepare("SELECT 1 FROM keys WHERE parent=? LIMIT 1");
    if (!st)
        return false;
    sqlite3_bind_int64(st, 1, id);
    return Step(st, true);
}

// Runs a statement over all its rows.
template <typename Row> bool Db::StepAll(sqlite3_stmt* st, Row row) {
    // The row callback may only read columns of this statement; resetting it from there would
    // restart the loop.
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        row();
    if (rc != SQLITE_DONE) {
        failed_ = true;
        return false;
    }
    return true;
}

bool Db::DeleteKey(int64_t id) {
    sqlite3_stmt* parent = Prepare("SELECT parent FROM keys WHERE id=?");
    if (!parent)
        return false;
    sqlite3_bind_int64(parent, 1, id);
    // The parent is touched first, while the row still says who it is. A root has a NULL parent
    // and skips this.
    if (Step(parent, true) && sqlite3_column_type(parent, 0) != SQLITE_NULL &&
        !Touch(sqlite3_column_int64(parent, 0)))
        return false;
    return DeleteBelow(id, true);
}

bool Db::DeleteChildren(int64_t id) { return DeleteBelow(id, false); }

// The deepest keys go first, so that no delete cascades down a chain of keys: SQLite stops a
// cascade after a thousand levels, and a key made earlier may lie deeper than that.
bool Db::DeleteBelow(int64_t id, bool withKey) {
    // For a chain 5, 7, 9 from the top down, the ids come out as 9, 7, 5, or as 9, 7 when the key
    // itself stays. The recursion ends because each key has one parent and is never moved. Values
    // need no statement here, as they cascade from their key.
    sqlite3_stmt* tree =
        Prepare("WITH RECURSIVE sub(id, depth) AS (SELECT id, 0 FROM keys WHERE id=?1 "
                "UNION ALL SELECT keys.id, sub.depth + 1 FROM keys JOIN sub ON keys.parent=sub.id) "
                "SELECT id FROM sub WHERE id<>?1 OR ?2 ORDER BY depth DESC");
    if (!tree)
        return false;
    sqlite3_bind_int64(tree, 1, id);
    sqlite3_bind_int(tree, 2, withKey ? 1 : 0);
    // Ids are collected before anything is deleted, so the query does not walk a table that is
    // changing under it.
    std::vector<int64_t> ids;
    if (!StepAll(tree, [&] { ids.push_back(sqlite3_column_int64(tree, 0)); }))
        return false;
    sqlite3_reset(tree);
    sqlite3_stmt* st = Prepare("DELETE FROM keys WHERE id=?");
    if (!st)
        return false;
    for (int64_t key : ids) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(st);
        sqlite3_bind_int64(st, 1, key);
        if (!Step(st, false))
            return false;
    }
    return true;
}

// Leaves the key's stamp alone; the caller has to touch the key. Having no values to delete counts
// as success.
bool Db::ClearValues(int64_t id) {
    sqlite3_stmt* st = Prepare("DELETE FROM vals WHERE key=?");
    if (!st)
        return false;
    sqlite3_bind_int64(st, 1, id);
    return Step(st, false);
}

// With a stored stamp of 500 and a clock at 300, the new stamp is 501; two changes within one tick
// also get different stamps.
bool Db::Touch(int64_t id) {
    // Strictly later than before, whatever the clock does: enumeration snapshots are kept while
    // the stamp stays the same.
    sqlite3_stmt* st = Prepare("UPDATE keys SET mtime=max(mtime+1,?) WHERE id=?");
    if (!st)
        return false;
    sqlite3_bind_int64(st, 1, NowFileTime());
    sqlite3_bind_int64(st, 2, id);
    return Step(st, false);
}

std::optional<int64_t> Db::Stamp(int64_t key) {
    sqlite3_stmt* st = Prepare("SELECT mtime FROM keys WHERE id=?");
    if (!st)
        return std::nullopt;
    sqlite3_bind_int64(st, 1, key);
    if (!Step(st, true))
        return std::nullopt;
    return sqlite3_column_int64(st, 0);
}

// Returns the list for one key and cursor, loading it only when needed. Index 0 compares the
// stamp; the index right after the last one is served from the snapshot without a query, so a loop
// that deletes or adds entries as it goes still sees the list it began with. Any other index, such
// as a repeat after "more data", compares the stamp again. The pointer holds only until the next
// call on the same cache, which may refill or move the slot.
template <typename T, typename Load>
const std::vector<T>* Db::Cached(Snapshots<T>& cache, int64_t key, uint32_t cursor, uint32_t index,
                                 Load load) {
    constexpr std::size_t kKept = 8;
    Snapshot<T>* slot = nullptr;
    for (Snapshot<T>& s : cache)
        if (s.key == key && s.cursor == cursor)
            slot = &s;
    // After index 0, next is 1, so a call with index 1 passes here. The stamp test rejects a slot
    // whose load failed.
    if (slot && slot->stamp >= 0 && index > 0 && index == slot->next) {
        slot->next = index + 1;
        slot->used = ++uses_;
        return &slot->items;
    }
    std::optional<int64_t> stamp = Stamp(key);
    if (!stamp)
        return nullptr;
    if (slot && slot->stamp == *stamp) {
        slot->next = index + 1;
        slot->used = ++uses_;
        return &slot->items;
    }
    if (!slot && cache.size() < kKept)
        slot = &cache.emplace_back();
    // With eight snapshots held, the least recently used gives way, judged by the uses_ counter.
    // An enumeration that loses its slot is reloaded at its current index.
    if (!slot) {
        slot = &cache.front();
        for (Snapshot<T>& s : cache)
            if (s.used < slot->used)
                slot = &s;
    }
    slot->key = key;
    slot->cursor = cursor;
    // Marks the slot invalid while it loads. If the load fails, neither shortcut above accepts the
    // partial list, because stored stamps are not negative.
    slot->stamp = -1;
    slot->items.clear();
    if (!load(slot->items))
        return nullptr;
    slot->stamp = *stamp;
    slot->next = index + 1;
    slot->used = ++uses_;
    return &slot->items;
}

std::optional<std::string> Db::ChildAt(int64_t parent, uint32_t index, uint32_t cursor,
                                       int64_t* mtime) {
    auto load = [&](std::vector<Child>& out) {
        sqlite3_stmt* st = Prepare("SELECT name, mtime FROM keys WHERE parent=? ORDER BY fold");
        if (!st)
            return false;
        sqlite3_bind_int64(st, 1, parent);
        return StepAll(st, [&] {
            out.push_back({ColumnBytes(st, 0), sqlite3_column_int64(st, 1)});
        });
    };
    const std::vector<Child>* children = Cached(children_, parent, cursor, index, load);
    // A failure and the end of the list both give no result here; CallLocked tells them apart
    // through failed_.
    if (!children || index >= children->size())
        return std::nullopt;
    if (mtime)
        *mtime = (*children)[index].mtime;
    return (*children)[index].name;
}

std::optional<StoredValue> Db::GetValue(int64_t key, std::string_view fold) {
    sqlite3_stmt* st = Prepare("SELECT name, type, data FROM vals WHERE key=? AND fold=?");
    if (!st)
        return std::nullopt;
    sqlite3_bind_int64(st, 1, key);
    BindText(st, 2, fold);
    if (!Step(st, true))
        return std::nullopt;
    return StoredValue{ColumnBytes(st, 0), static_cast<uint32_t>(sqlite3_column_int64(st, 1)),
                       ColumnBytes(st, 2)};
}

// Values come in the order they were first set, not by name as child keys do.
std::optional<StoredValue> Db::ValueAt(int64_t key, uint32_t index, uint32_t cursor) {
    const std::vector<StoredValue>* values =
        Cached(values_, key, cursor, index, [&](std::vector<StoredValue>& out) {
            sqlite3_stmt* st =
                Prepare("SELECT name, type, data FROM vals WHERE key=? ORDER BY rowid");
            if (!st)
                return false;
            sqlite3_bind_int64(st, 1, key);
            return StepAll(st, [&] {
                out.push_back({ColumnBytes(st, 0),
                               static_cast<uint32_t>(sqlite3_column_int64(st, 1)),
                               ColumnBytes(st, 2)});
            });
        });
    if (!values || index >= values->size())
        return std::nullopt;
    return (*values)[index];
}

bool Db::SetValue(int64_t key, std::string_view name, std::string_view fold, uint32_t type,
                  std::string_view data) {
    // An update keeps the row, so a value keeps its place in the enumeration order.
    sqlite3_stmt* st = Prepare("INSERT INTO vals(key,name,fold,type,data) VALUES(?,?,?,?,?) "
                               "ON CONFLICT(key,fold) DO UPDATE SET type=excluded.type, "
                               "data=excluded.data");
    if (!st)
        return false;
    // The name is missing from the update list, so an existing value keeps its first spelling.
    sqlite3_bind_int64(st, 1, key);
    BindText(st, 2, name);
    BindText(st, 3, fold);
    sqlite3_bind_int64(st, 4, type);
    // An empty value must still come with a non-null pointer: SQLite binds a null one as NULL,
    // which the NOT NULL column refuses.
    sqlite3_bind_blob(st, 5, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
    return Step(st, false) && Touch(key);
}

int Db::DeleteValue(int64_t key, std::string_view fold) {
    sqlite3_stmt* st = Prepare("DELETE FROM vals WHERE key=? AND fold=?");
    if (!st)
        return -1;
    sqlite3_bind_int64(st, 1, key);
    BindText(st, 2, fold);
    if (!Step(st, false))
        return -1;
    // Read before Touch, whose own UPDATE would replace the count. When nothing matched, the key's
    // stamp is left alone.
    if (sqlite3_changes(db_) == 0)
        return 0;
    return Touch(key) ? 1 : -1;
}

bool Db::Info(int64_t id, KeyInfo& info) {
    // Casting to BLOB makes length() count bytes and not characters, matching the buffer sizes of
    // the enumeration calls; the NUL is not included. With no children max() is NULL, and coalesce
    // turns it into 0.
    sqlite3_stmt* st = Prepare("SELECT count(*), coalesce(max(length(CAST(name AS BLOB))),0) "
                               "FROM keys WHERE parent=?");
    if (!st)
        return false;
    sqlite3_bind_int64(st, 1, id);
    if (!Step(st, true))
        return false;
    info.subKeys = static_cast<uint32_t>(sqlite3_column_int64(st, 0));
    info.maxSubKeyLen = static_cast<uint32_t>(sqlite3_column_int64(st, 1));

    // String data are reported with their NUL, as a query hands them out.
    st = Prepare("SELECT count(*), coalesce(max(length(CAST(name AS BLOB))),0), "
                 "coalesce(max(length(data) + (type IN (1,2))),0) FROM vals WHERE key=?");
    // The type test adds 1 for a string, so "abc" counts as 4. The longest is picked after that
    // addition, so a string of 3 bytes and a binary value of 4 tie.
    if (!st)
        return false;
    sqlite3_bind_int64(st, 1, id);
    if (!Step(st, true))
        return false;
    info.values = static_cast<uint32_t>(sqlite3_column_int64(st, 0));
    info.maxValueNameLen = static_cast<uint32_t>(sqlite3_column_int64(st, 1));
    info.maxValueLen = static_cast<uint32_t>(sqlite3_column_int64(st, 2));

    st = Prepare("SELECT mtime FROM keys WHERE id=?");
    if (!st)
        return false;
    // Reports the key's own stamp, which is 0 for a root that nothing has touched yet.
    sqlite3_bind_int64(st, 1, id);
    if (!Step(st, true))
        return false;
    info.mtime = sqlite3_column_int64(st, 0);
    return true;
}

} // namespace platform::regdb
