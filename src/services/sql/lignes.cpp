/*
 * Turns stepped SQLite rows into one JSON string without building a JSON tree. The first row fixes
 * the keys and their source columns; each row then appends an object to the same text, read
 * straight from the statement's current row. Rows must be added while the statement stands on
 * them, and ending the list hands the text over, so one writer serves one statement.
 */
#include "services/sql/lignes.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "services/utf8.hpp"

namespace velmor::sql {

namespace {

// The common case (no quote, backslash or control character) is copied as
// it is; the rest goes through the JSON library's own escaping.
void ecrireChaine(std::string& sortie, std::string_view texte) {
    bool simple = true;
    for (unsigned char c : texte)
        if (c < 0x20 || c == '"' || c == '\\') {
            simple = false;
            break;
        }
    if (simple) {
        sortie += '"';
        sortie += texte;
        sortie += '"';
        return;
    }
    // Invalid UTF-8 makes `dump` throw by default; `replace` puts U+FFFD instead. Text values are
    // checked before they get here, column names are not.
    sortie += nlohmann::ordered_json(std::string(texte))
                  .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <class Nombre>
void ecrireNombre(std::string& sortie, Nombre n) {
    // Room for the longest outcome, 20 characters for an int64 and 24 for a double in shortest
    // form, so the conversion cannot fail.
    char tampon[32];
    auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, n);
    (void)erreur;
    const std::string_view texte(tampon, static_cast<std::size_t>(fin - tampon));
    sortie += texte;
    // A real keeps a real's form ("3.0"), so the page can tell it from an integer.
    if constexpr (std::is_floating_point_v<Nombre>)
        if (texte.find_first_of(".e") == std::string_view::npos) sortie += ".0";
}

void ecrireValeur(std::string& sortie, sqlite3_stmt* instruction, int i) {
    switch (sqlite3_column_type(instruction, i)) {
        case SQLITE_INTEGER:
            ecrireNombre(sortie, static_cast<std::int64_t>(sqlite3_column_int64(instruction, i)));
            return;
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(instruction, i);
            if (std::isfinite(d))
                ecrireNombre(sortie, d);
            else
                sortie += "null";
            return;
        }
        case SQLITE_TEXT: {
            // Text first, length second: the text call may convert the value to UTF-8, and the
            // byte count must be that of the converted form.
            const auto* octets = reinterpret_cast<const char*>(sqlite3_column_text(instruction, i));
            const std::string_view texte(octets ? octets : "",
                                         static_cast<std::size_t>(sqlite3_column_bytes(instruction, i)));
            if (estUtf8Valide(texte))
                ecrireChaine(sortie, texte);
            else
                sortie += "null";
            return;
        }
        case SQLITE_BLOB: {
            const auto* octets = static_cast<const std::uint8_t*>(sqlite3_column_blob(instruction, i));
            const auto taille = static_cast<std::size_t>(sqlite3_column_bytes(instruction, i));
            sortie += '[';
            // An empty blob comes as a null pointer with size 0: the loop never reads it and the
            // value is `[]`.
            for (std::size_t k = 0; k < taille; ++k) {
                if (k) sortie += ',';
                ecrireNombre(sortie, static_cast<unsigned>(octets[k]));
            }
            sortie += ']';
            return;
        }
        default:
            sortie += "null";
            return;
    }
}

}  // namespace

void EcrivainLignes::preparer(sqlite3_stmt* instruction) {
    const int colonnes = sqlite3_column_count(instruction);
    std::vector<std::string> noms;
    for (int i = 0; i < colonnes; ++i) {
        const char* nom = sqlite3_column_name(instruction, i);
        const std::string n = nom ? nom : "";
        // `noms` and `m_cles` share positions. Columns `id, nom, id` give the keys `id` and `nom`:
        // the third column stops at k = 0 and moves that key's source from column 0 to 2.
        std::size_t k = 0;
        while (k < noms.size() && noms[k] != n) ++k;
        if (k == noms.size()) {
            noms.push_back(n);
            std::string cle;
            ecrireChaine(cle, n);
            m_cles.emplace_back(std::move(cle), i);
        } else {
            m_cles[k].second = i;
        }
    }
    m_prepare = true;
}

void EcrivainLignes::ajouter(sqlite3_stmt* instruction) {
    if (!m_prepare) preparer(instruction);
    // The text starts as `[`, so a length above 1 means a row is already there.
    if (m_texte.size() > 1) m_texte += ',';
    m_texte += '{';
    bool premier = true;
    for (const auto& [cle, colonne] : m_cles) {
        if (!premier) m_texte += ',';
        premier = false;
        m_texte += cle;
        m_texte += ':';
        ecrireValeur(m_texte, instruction, colonne);
    }
    m_texte += '}';
}

// Gives `[]` when no row was added.
std::string EcrivainLignes::terminer() {
    m_texte += ']';
    return std::move(m_texte);
}

}  // namespace velmor::sql
