#include "services/sql/lignes.hpp"

#include <cmath>
#include <string_view>

#include <sqlite3.h>

#include "services/utf8.hpp"

namespace velmor::sql {

using Json = nlohmann::ordered_json;

namespace {

Json valeurColonne(sqlite3_stmt* instruction, int i) {
    switch (sqlite3_column_type(instruction, i)) {
        case SQLITE_INTEGER: return Json(static_cast<std::int64_t>(sqlite3_column_int64(instruction, i)));
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(instruction, i);
            return std::isfinite(d) ? Json(d) : Json(nullptr);
        }
        case SQLITE_TEXT: {
            const auto* octets = reinterpret_cast<const char*>(sqlite3_column_text(instruction, i));
            const std::string_view texte(octets ? octets : "",
                                         static_cast<std::size_t>(sqlite3_column_bytes(instruction, i)));
            return estUtf8Valide(texte) ? Json(std::string(texte)) : Json(nullptr);
        }
        case SQLITE_BLOB: {
            const auto* octets = static_cast<const std::uint8_t*>(sqlite3_column_blob(instruction, i));
            const auto taille = static_cast<std::size_t>(sqlite3_column_bytes(instruction, i));
            Json tableau = Json::array();
            tableau.get_ref<Json::array_t&>().reserve(taille);
            for (std::size_t k = 0; k < taille; ++k) tableau.push_back(octets[k]);
            return tableau;
        }
        default: return Json(nullptr);
    }
}

}  // namespace

Json ligneCourante(sqlite3_stmt* instruction) {
    Json ligne = Json::object();
    const int colonnes = sqlite3_column_count(instruction);
    for (int i = 0; i < colonnes; ++i) {
        const char* nom = sqlite3_column_name(instruction, i);
        ligne[nom ? nom : ""] = valeurColonne(instruction, i);
    }
    return ligne;
}

}  // namespace velmor::sql
