/*
 * Opens one SQLite catalogue file, makes its tables when missing, and runs text statements with
 * bound values against it. The connection owns the handle and a transaction flag; Query and
 * Execute both go through Prepare, which compiles the text and binds the values, and then step and
 * finalize. RepeatedStatement borrows the connection's handle and keeps its compiled statement
 * between runs, so it has to be gone before the connection closes. Open must succeed first, since
 * a closed connection answers false.
 */
#include "catalogue_db.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace corelink {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS PartsInfo ("
    "\"フォルダ名\" TEXT NOT NULL DEFAULT '', \"フォルダ名2\" TEXT, \"フォルダ名3\" TEXT, "
    "\"ファイル名\" TEXT, \"Nファイル名\" TEXT, \"カテゴリ名\" TEXT, \"メーカー名\" TEXT, "
    "\"シリーズ\" TEXT, \"品名\" TEXT, \"型番\" TEXT, \"価格\" TEXT, \"備考\" TEXT, \"色\" TEXT, "
    "\"特徴\" TEXT, \"材質\" TEXT, \"スタイル\" TEXT, \"更新日付\" TEXT);"
    "CREATE INDEX IF NOT EXISTS PartsInfoFile ON PartsInfo(\"ファイル名\");"
    "CREATE TABLE IF NOT EXISTS PopInfo (\"ファイル名\" TEXT, \"件数\" INTEGER);"
    "CREATE INDEX IF NOT EXISTS PopInfoFile ON PopInfo(\"ファイル名\");";

// SQLite opens a file without reading it, so a first query has to show whether it is a database.
// An empty file passes, as SQLite takes it for an empty database.
bool Readable(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr) !=
        SQLITE_OK)
        return false;
    const bool ok = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return ok;
}

sqlite3* OpenFile(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still hands back a handle, which has to be closed; closing null
        // does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

bool Bind(sqlite3_stmt* st, const std::vector<ColumnValue>& values) {
    // SQLite treats a place left unbound as NULL, so a wrong count is refused here.
    if (sqlite3_bind_parameter_count(st) != int(values.size()))
        return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Places count from 1 and the vector from 0, so values[0] goes to place 1.
        const int place = int(i + 1);
        if (values[i])
            sqlite3_bind_text(st, place, values[i]->data(), int(values[i]->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, place);
    }
    return true;
}

sqlite3_stmt* Prepare(sqlite3* db, const DbStatement& s) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, s.sql.c_str(), int(s.sql.size()), &st, nullptr) != SQLITE_OK)
        return nullptr;
    if (!Bind(st, s.values)) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

bool Simple(sqlite3* db, const char* sql) {
    return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

bool EnsureCatalogueSchema(sqlite3* db) {
    return Simple(db, kSchema);
}

bool CompactCatalogue(const std::string& source, const std::string& target) {
    if (access(source.c_str(), R_OK) != 0)
        return false;
    sqlite3* db = OpenFile(source, SQLITE_OPEN_READONLY);
    bool ok = db && Readable(db);
    if (ok) {
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &st, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_bind_text(st, 1, target.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(st) == SQLITE_DONE;
        }
        // The statement has to go first, because sqlite3_close refuses a handle that still has
        // one.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    if (!ok)
        std::remove(target.c_str());
    return ok;
}

CatalogueConnection::~CatalogueConnection() {
    Close();
}

int CatalogueConnection::Open(const std::string& path) {
    Close();
    db_ = OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (db_ && !Readable(db_)) {
        // Not a database: keep the file for a look and start an empty catalogue.
        sqlite3_close(db_);
        // Cleared at once, so that a failed rename returns with the object closed and not holding
        // a freed handle.
        db_ = nullptr;
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        const std::string aside = path + ".damaged-" + stamp;
        // The rename has to come before the reopening: with the create flag SQLite then finds no
        // file at the path and makes a new one.
        if (std::rename(path.c_str(), aside.c_str()) != 0)
            return -1;
        db_ = OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    }
    if (!db_ || !EnsureCatalogueSchema(db_)) {
        Close();
        return -1;
    }
    return 0;
}

void CatalogueConnection::Close() {
    if (db_) {
        if (inTransaction_)
            Simple(db_, "ROLLBACK");
        sqlite3_close(db_);
    }
    db_ = nullptr;
    inTransaction_ = false;
}

// When a step fails partway, rows keeps what was read up to then, so callers must look at the
// result first. Numbers come back as text and NULL as an unset value.
bool CatalogueConnection::Query(const DbStatement& s, std::vector<DbRow>& rows) {
    rows.clear();
    if (!db_)
        return false;
    sqlite3_stmt* st = Prepare(db_, s);
    if (!st)
        return false;
    const int columns = sqlite3_column_count(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        DbRow row(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            if (sqlite3_column_type(st, c) != SQLITE_NULL)
                row[std::size_t(c)] =
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                std::size_t(sqlite3_column_bytes(st, c)));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// An UPDATE or DELETE that matches no row still ends in SQLITE_DONE and counts as success.
bool CatalogueConnection::Execute(const DbStatement& s) {
    if (!db_)
        return false;
    sqlite3_stmt* st = Prepare(db_, s);
    if (!st)
        return false;
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

RepeatedStatement::RepeatedStatement(CatalogueConnection& connection, const std::string& sql) {
    if (connection.db_ &&
        sqlite3_prepare_v2(connection.db_, sql.c_str(), int(sql.size()), &st_, nullptr) != SQLITE_OK)
        st_ = nullptr;
}

RepeatedStatement::~RepeatedStatement() {
    sqlite3_finalize(st_);
}

bool RepeatedStatement::Run(const std::vector<ColumnValue>& values) {
    if (!st_)
        return false;
    // Values can be bound only after a reset, and a reset keeps the old ones, hence the clearing.
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    return Bind(st_, values) && sqlite3_step(st_) == SQLITE_DONE;
}

bool CatalogueConnection::BeginTrans() {
    // A second begin joins the open transaction, and the first commit or rollback then ends it for
    // both.
    if (inTransaction_)
        return true;
    inTransaction_ = Simple(db_, "BEGIN");
    return inTransaction_;
}

bool CatalogueConnection::CommitTrans() {
    if (!inTransaction_)
        return false;
    inTransaction_ = false;
    return Simple(db_, "COMMIT");
}

bool CatalogueConnection::Rollback() {
    if (!inTransaction_)
        return false;
    inTransaction_ = false;
    return Simple(db_, "ROLLBACK");
}

} // namespace corelink
