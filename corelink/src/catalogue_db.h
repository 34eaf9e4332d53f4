// The catalogue database connection: one SQLite file with the tables PartsInfo and PopInfo.
// Every statement is text with "?" places and the values bound to them; no value is ever
// written into the text.
#pragma once

#include "corelink/catalogue_values.h"

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace corelink {

struct DbStatement {
    std::string sql;
    std::vector<ColumnValue> values;
    bool Empty() const { return sql.empty(); }
};
using DbRow = std::vector<ColumnValue>;

class CatalogueConnection {
public:
    CatalogueConnection() = default;
    ~CatalogueConnection();
    CatalogueConnection(const CatalogueConnection&) = delete;
    CatalogueConnection& operator=(const CatalogueConnection&) = delete;

    // 0 when the catalogue is open with both tables; a file that is no database is moved
    // aside (never deleted) and a fresh catalogue started in its place.
    int Open(const std::string& path);
    bool IsOpen() const { return db_ != nullptr; }
    void Close();

    bool Query(const DbStatement& s, std::vector<DbRow>& rows);
    bool Execute(const DbStatement& s);
    bool BeginTrans();
    bool CommitTrans();
    bool Rollback();
    bool InTransaction() const { return inTransaction_; }

private:
    friend class RepeatedStatement;
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
};

// One statement prepared once and run for many rows (the rows of a refresh).
class RepeatedStatement {
public:
    RepeatedStatement(CatalogueConnection& connection, const std::string& sql);
    ~RepeatedStatement();
    RepeatedStatement(const RepeatedStatement&) = delete;
    RepeatedStatement& operator=(const RepeatedStatement&) = delete;
    bool ok() const { return st_ != nullptr; }
    bool Run(const std::vector<ColumnValue>& values);

private:
    sqlite3_stmt* st_ = nullptr;
};

// The two tables, made when missing.
bool EnsureCatalogueSchema(sqlite3* db);
// Writes a compacted copy of the database to `target`; false when the source is no database.
bool CompactCatalogue(const std::string& source, const std::string& target);

} // namespace corelink
