#include "services/sql/base_sqlite.hpp"

#include <utility>

#include <sqlite3.h>

namespace velmor::sql {

void FermerSqlite::operator()(sqlite3* base) const { sqlite3_close(base); }

std::string texteErreurBase(sqlite3* base) {
    return "error returned from database: (code: " + std::to_string(sqlite3_extended_errcode(base)) + ") " +
           sqlite3_errmsg(base);
}

namespace {

std::string texteCode(int code) {
    return "error returned from database: (code: " + std::to_string(code) + ") " + sqlite3_errstr(code);
}

// A data file may come from anywhere (a copy, a restore): its triggers and
// views must not reach more than a plain statement of ours could.
std::expected<void, std::string> durcir(sqlite3* base) {
    const std::pair<int, int> reglages[] = {
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        // The load_extension() function stays off as well: only
        // sqlite3_enable_load_extension would turn it on.
        {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
    };
    for (const auto& [reglage, valeur] : reglages) {
        int lu = -1;
        const int rc = sqlite3_db_config(base, reglage, valeur, &lu);
        if (rc != SQLITE_OK) return std::unexpected(texteCode(rc));
        if (lu != valeur) return std::unexpected(texteCode(SQLITE_MISUSE));
    }
    return {};
}

}  // namespace

std::expected<BaseSqlite, std::string> ouvrirSqlite(const std::string& chemin, int drapeaux) {
    sqlite3* brute = nullptr;
    const int rc = sqlite3_open_v2(chemin.c_str(), &brute, drapeaux, nullptr);
    BaseSqlite base(brute);
    if (rc != SQLITE_OK) return std::unexpected(base ? texteErreurBase(base.get()) : texteCode(rc));
    sqlite3_extended_result_codes(base.get(), 1);
    if (auto durcie = durcir(base.get()); !durcie) return std::unexpected(std::move(durcie.error()));
    return base;
}

}  // namespace velmor::sql
