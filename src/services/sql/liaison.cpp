/*
 * Fills a prepared statement's placeholders from JSON values once the counts agree; the first
 * binding SQLite refuses ends the loop with its error.
 */
#include "services/sql/liaison.hpp"

#include <sqlite3.h>

#include "services/sql/connexion.hpp"

namespace velmor::sql {

std::expected<void, std::string> lier(sqlite3_stmt* instruction, const nlohmann::ordered_json& valeurs) {
    const int attendues = sqlite3_bind_parameter_count(instruction);
    // The count is the highest placeholder index: `?3` alone asks for 3 values. A JSON null has
    // size 0, so it passes for a statement without placeholders.
    if (static_cast<std::size_t>(attendues) != valeurs.size())
        return std::unexpected("the statement takes " + std::to_string(attendues) + " values, " +
                               std::to_string(valeurs.size()) + " given");
    int index = 1;
    for (const auto& v : valeurs) {
        int rc;
        if (v.is_null()) {
            rc = sqlite3_bind_null(instruction, index);
        } else if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            rc = sqlite3_bind_text64(instruction, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else if (v.is_number()) {
            // Never an INTEGER: a whole number reaches an INTEGER column as one
            // only through the column's affinity.
            rc = sqlite3_bind_double(instruction, index, v.get<double>());
        } else {
            // `true` binds as the text `true`, a list as `[1,2]`. SQLITE_TRANSIENT makes SQLite
            // copy the bytes, since `texte` is gone before the statement steps.
            const std::string texte = v.dump();
            rc = sqlite3_bind_text64(instruction, index, texte.data(), texte.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) return std::unexpected(texteErreurBase(sqlite3_db_handle(instruction)));
        ++index;
    }
    return {};
}

}  // namespace velmor::sql
