#pragma once

#include <expected>
#include <memory>
#include <string>

struct sqlite3;

namespace velmor::sql {

struct FermerSqlite {
    void operator()(sqlite3* base) const;
};

// An open SQLite handle; closed when its owner goes. Its statements must be
// finalized first.
using BaseSqlite = std::unique_ptr<sqlite3, FermerSqlite>;

// "error returned from database: (code: N) <message>", from the connection's
// last failure (extended code). Thread: the connection's own
std::string texteErreurBase(sqlite3* base);

// Opens `chemin` with the `sqlite3_open_v2` flags `drapeaux`, extended result
// codes on, and the file's own schema distrusted: functions and virtual tables
// that are not innocuous are refused in its triggers and views, its schema
// cannot be written by hand, and extensions cannot be loaded. On failure, the
// text the page reads.
std::expected<BaseSqlite, std::string> ouvrirSqlite(const std::string& chemin, int drapeaux);

}  // namespace velmor::sql
