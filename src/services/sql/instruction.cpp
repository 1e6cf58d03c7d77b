#include "services/sql/instruction.hpp"

#include <sqlite3.h>

#include "services/sql/connexion.hpp"
#include "services/sql/liaison.hpp"
#include "services/sql/lignes.hpp"

namespace velmor::sql {

using Json = nlohmann::ordered_json;

namespace {

// A cached statement goes back clean, whatever happened.
struct Remise {
    sqlite3_stmt* instruction;
    ~Remise() {
        if (!instruction) return;
        sqlite3_reset(instruction);
        sqlite3_clear_bindings(instruction);
    }
};

// The preparation counts: it may read the schema again, after another
// connection changed it.
struct Chronometre {
    Connexion& connexion;
    explicit Chronometre(Connexion& c) : connexion(c) { connexion.chronometrer(); }
    ~Chronometre() { connexion.arreterChronometre(); }
};

// Steps through every row, giving each to `ligne`.
template <class F>
std::expected<void, std::string> parcourir(Connexion& connexion, const std::string& requete, const Json& valeurs,
                                           F&& ligne) {
    Chronometre chronometre(connexion);
    auto instruction = connexion.preparer(requete);
    if (!instruction) return std::unexpected(instruction.error());
    Remise remise{*instruction};
    if (!*instruction) {
        if (!valeurs.empty())
            return std::unexpected("the statement takes 0 values, " + std::to_string(valeurs.size()) + " given");
        return {};
    }
    // One stat and one file control per writing statement: a file moved or
    // replaced under the pool is never written to.
    const bool ecrit = !sqlite3_stmt_readonly(*instruction);
    if (ecrit)
        if (auto refus = connexion.garde().avantEcriture(connexion.base())) return std::unexpected(std::move(*refus));
    // Whatever ends the transaction it runs in may write too: a COMMIT is
    // read-only to SQLite.
    EcritureEnVol enVol(connexion.garde(), ecrit || !sqlite3_get_autocommit(connexion.base()));
    if (auto lie = lier(*instruction, valeurs); !lie) return lie;
    for (;;) {
        const int rc = sqlite3_step(*instruction);
        if (rc == SQLITE_DONE) return {};
        if (rc != SQLITE_ROW) return std::unexpected(texteErreurBase(connexion.base()));
        ligne(*instruction);
    }
}

}  // namespace

std::expected<Json, std::string> executer(Connexion& connexion, const std::string& requete, const Json& valeurs) {
    sqlite3* base = connexion.base();
    const auto avant = sqlite3_total_changes64(base);
    if (auto r = parcourir(connexion, requete, valeurs, [](sqlite3_stmt*) {}); !r) return std::unexpected(r.error());
    // sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE
    // across a CREATE or a PRAGMA; the total tells whether this one changed
    // anything (rows changed by triggers stay out of the count).
    const auto nombre = sqlite3_total_changes64(base) == avant ? 0 : sqlite3_changes64(base);
    return Json::array({nombre, static_cast<std::int64_t>(sqlite3_last_insert_rowid(base))});
}

std::expected<JsonEcrit, std::string> selectionner(Connexion& connexion, const std::string& requete,
                                                   const Json& valeurs) {
    EcrivainLignes lignes;
    if (auto r = parcourir(connexion, requete, valeurs, [&](sqlite3_stmt* i) { lignes.ajouter(i); }); !r)
        return std::unexpected(r.error());
    return JsonEcrit{lignes.terminer()};
}

}  // namespace velmor::sql
