#include "services/sql/base_sqlite.hpp"

#include <sqlite3.h>

namespace velmor::sql {

void FermerSqlite::operator()(sqlite3* base) const { sqlite3_close(base); }

std::string texteErreurBase(sqlite3* base) {
    return "error returned from database: (code: " + std::to_string(sqlite3_extended_errcode(base)) + ") " +
           sqlite3_errmsg(base);
}

std::expected<BaseSqlite, std::string> ouvrirSqlite(const std::string& chemin, int drapeaux) {
    sqlite3* brute = nullptr;
    const int rc = sqlite3_open_v2(chemin.c_str(), &brute, drapeaux, nullptr);
    BaseSqlite base(brute);
    if (rc != SQLITE_OK)
        return std::unexpected(base ? texteErreurBase(base.get())
                                    : "error returned from database: (code: " + std::to_string(rc) + ") " +
                                          sqlite3_errstr(rc));
    sqlite3_extended_result_codes(base.get(), 1);
    return base;
}

}  // namespace velmor::sql
