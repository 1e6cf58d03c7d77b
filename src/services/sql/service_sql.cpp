#include "services/sql/service_sql.hpp"

#include <cerrno>
#include <future>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include "canal/arguments.hpp"
#include "canal/erreurs.hpp"
#include "services/path/joindre.hpp"
#include "services/sql/base_sqlite.hpp"
#include "services/sql/fermeture_pool.hpp"
#include "services/sql/instruction.hpp"
#include "services/sql/secours.hpp"
#include "services/systeme.hpp"

namespace velmor::sql {

namespace {

// A new file: created, switched to the write-ahead log, closed again.
std::expected<void, std::string> creerBase(const std::string& chemin) {
    auto base = ouvrirSqlite(chemin, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!base) return erreur(std::move(base.error()));
    if (sqlite3_exec(base->get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return erreur(texteErreurBase(base->get()));
    return {};
}

std::string nonChargee(const std::string& db) { return "database " + db + " not loaded"; }

// SQLite makes its "-wal", "-shm" or "-journal" in the file's folder.
bool lectureSeule(sqlite3* base, const std::string& chemin) {
    const auto dossier = chemins::parent(chemin);
    return sqlite3_db_readonly(base, "main") == 1 || ::access(chemin.c_str(), W_OK) != 0 || !dossier ||
           ::access(dossier->empty() ? "." : dossier->c_str(), W_OK) != 0;
}

std::expected<std::vector<DestinationSecours>, std::string> lireDestinations(const Appel& appel) {
    auto liste = arguments::tableau(appel, "destinations");
    if (!liste) return std::unexpected(liste.error());
    std::vector<DestinationSecours> destinations;
    for (const auto& d : *liste) {
        if (!d.is_object() || !d.contains("folder") || !d["folder"].is_string() || !d.contains("sameDevice") ||
            !d["sameDevice"].is_boolean())
            return std::unexpected(arguments::invalide(appel.commande, "destinations",
                                                       "expected objects with a string `folder` and a "
                                                       "boolean `sameDevice`"));
        destinations.push_back({d["folder"].get<std::string>(), d["sameDevice"].get<bool>()});
    }
    return destinations;
}

}  // namespace

ServiceSql::ServiceSql(std::string dossierApplication, ReglagesPool reglages, Horloge& horloge)
    : m_dossierApplication(std::move(dossierApplication)), m_reglages(reglages), m_horloge(horloge) {
    declarer({
        {"load", Execution::tache, [this](Appel& a, Repondre& r) { r(charger(a)); }},
        {"execute", Execution::tache, [this](Appel& a, Repondre& r) { executer(a, std::move(r), false); }},
        {"select", Execution::tache, [this](Appel& a, Repondre& r) { executer(a, std::move(r), true); }},
        {"close", Execution::tache, [this](Appel& a, Repondre& r) { r(fermerBase(a)); }},
        {"status", Execution::tache, [this](Appel& a, Repondre& r) { etat(a, std::move(r)); }},
        {"rescue", Execution::tache, [this](Appel& a, Repondre& r) { secourir(a, std::move(r)); }},
    });
}

ServiceSql::~ServiceSql() { fermer(); }

Resultat ServiceSql::charger(const Appel& appel) {
    auto db = arguments::texte(appel, "db");
    if (!db) return std::unexpected(db.error());
    const auto deuxPoints = db->find(':');
    if (deuxPoints == std::string::npos || db->compare(0, deuxPoints, "sqlite") != 0)
        return std::unexpected("invalid connection url: " + *db);

    std::unique_lock table(m_table);
    if (const int e = creerDossiers(m_dossierApplication))
        return std::unexpected("error communicating with database: " + descriptionSysteme(e));
    // The path is taken as written: "?" and "%" are plain characters of a
    // Linux file name.
    const std::string reste = db->substr(deuxPoints + 1);
    const std::string chemin = reste.starts_with('/') ? reste : m_dossierApplication + "/" + reste;
    // Two pools of one process on the same "-shm" but different files would
    // spoil each other: a pool whose file went away closes first, once what
    // it holds is saved; until it is, the path is not opened again.
    std::optional<GardeFichier::SecoursPrecedent> secours;
    for (auto* ancien : poolsSur(chemin)) {
        auto ferme = fermerSiChange(*ancien);
        if (!ferme) return std::unexpected(std::move(ferme.error()));
        if (*ferme) secours = {std::move(**ferme), ancien->garde().cause().value_or(CauseDeplacement::remplace)};
    }
    struct stat etat;
    if (::stat(chemin.c_str(), &etat) != 0 && errno == ENOENT)
        if (auto cree = creerBase(chemin); !cree) return std::unexpected(cree.error());

    auto pool = std::make_shared<Pool>(chemin, m_reglages, m_horloge);
    std::promise<std::optional<std::string>> essai;
    pool->executer(
        [&essai](Connexion&) -> Pool::Suite {
            essai.set_value(std::nullopt);
            return {};
        },
        [&essai](std::string raison) { essai.set_value(std::move(raison)); });
    if (auto echec = essai.get_future().get()) return std::unexpected(std::move(*echec));

    auto& entree = m_pools[*db];
    // Not yet told (a file's check opened the path in between): the next
    // page to ask is.
    if (!secours && entree) secours = entree->garde().prendreSecoursPrecedent();
    if (entree) {
        entree->fermerSansAttendre();
        m_remplaces.push_back(std::move(entree));
    }
    entree = std::move(pool);
    std::erase_if(m_remplaces, [](const auto& p) { return p->vide(); });
    if (secours) entree->garde().noterSecoursPrecedent(std::move(*secours));
    return Json(*db);
}

std::vector<Pool*> ServiceSql::poolsSur(const std::string& chemin) {
    std::vector<Pool*> pools;
    for (auto& p : m_remplaces)
        if (p->garde().chemin() == chemin) pools.push_back(p.get());
    for (auto& [db, p] : m_pools)
        if (p->garde().chemin() == chemin) pools.push_back(p.get());
    return pools;
}

std::expected<std::optional<std::string>, std::string> ServiceSql::fermerSiChange(Pool& pool) {
    pool.garde().verifierChemin();
    if (!pool.garde().deplace()) return std::nullopt;
    return fermerApresSecours(pool, m_dossierApplication, Interrompre::non, SiSecoursRate::garderOuvert);
}

std::shared_ptr<Pool> ServiceSql::trouver(const std::string& db) {
    std::shared_lock table(m_table);
    auto it = m_pools.find(db);
    return it == m_pools.end() ? nullptr : it->second;
}

void ServiceSql::executer(const Appel& appel, Repondre repondre, bool lignes) {
    auto db = arguments::texte(appel, "db");
    if (!db) return repondre(std::unexpected(db.error()));
    auto requete = arguments::texte(appel, "query");
    if (!requete) return repondre(std::unexpected(requete.error()));
    auto valeurs = arguments::tableau(appel, "values");
    if (!valeurs) return repondre(std::unexpected(valeurs.error()));
    surConnexion(
        *db,
        [lignes, requete = std::move(*requete), valeurs = std::move(*valeurs)](Connexion& c) -> Resultat {
            if (lignes) {
                auto l = selectionner(c, requete, valeurs);
                return l ? Resultat(std::move(*l)) : std::unexpected(std::move(l.error()));
            }
            auto e = sql::executer(c, requete, valeurs);
            return e ? Resultat(Json(std::move(*e))) : std::unexpected(std::move(e.error()));
        },
        std::move(repondre));
}

void ServiceSql::surConnexion(const std::string& db, std::move_only_function<Resultat(Connexion&)> travail,
                              Repondre repondre, Priorite priorite) {
    auto pool = trouver(db);
    if (!pool) return repondre(std::unexpected(nonChargee(db)));
    // One answer, either from the work or from the failure to get a connection.
    auto reponse = std::make_shared<Repondre>(std::move(repondre));
    Pool::Travail surLaConnexion = [reponse, travail = std::move(travail)](Connexion& c) mutable -> Pool::Suite {
        return [reponse, r = travail(c)]() mutable { (*reponse)(std::move(r)); };
    };
    Pool::Echec sansConnexion = [reponse](std::string raison) { (*reponse)(std::unexpected(std::move(raison))); };
    if (priorite == Priorite::premiere)
        pool->executerEnPremier(std::move(surLaConnexion), std::move(sansConnexion));
    else
        pool->executer(std::move(surLaConnexion), std::move(sansConnexion));
}

void ServiceSql::etat(const Appel& appel, Repondre repondre) {
    auto db = arguments::texte(appel, "db");
    if (!db) return repondre(std::unexpected(db.error()));
    surConnexion(
        *db,
        [](Connexion& c) -> Resultat {
            // The same check as before a write, which may enter the moved state.
            c.garde().avantEcriture(c.base());
            const auto cause = c.garde().cause();
            Json r;
            r["moved"] = cause.has_value();
            r["cause"] = cause ? Json(nomCause(*cause)) : Json(nullptr);
            r["readonly"] = lectureSeule(c.base(), c.garde().chemin());
            // What the host saved of the pool this one replaced, whose file
            // had changed under it: told once, to the page that opened it.
            const auto avant = c.garde().prendreSecoursPrecedent();
            r["rescuedBefore"] =
                avant ? Json{{"copy", avant->copie}, {"cause", nomCause(avant->cause)}} : Json(nullptr);
            return r;
        },
        std::move(repondre));
}

void ServiceSql::secourir(const Appel& appel, Repondre repondre) {
    auto db = arguments::texte(appel, "db");
    if (!db) return repondre(std::unexpected(db.error()));
    auto destinations = lireDestinations(appel);
    if (!destinations) return repondre(std::unexpected(destinations.error()));
    auto nom = arguments::texte(appel, "name");
    if (!nom) return repondre(std::unexpected(nom.error()));
    if (!nomSecoursValide(*nom)) return repondre(std::unexpected("invalid rescue file name: " + *nom));
    surConnexion(
        *db,
        [destinations = std::move(*destinations), nom = std::move(*nom)](Connexion& c) -> Resultat {
            auto ecrit = sql::secourir(c.base(), destinations, nom, c.garde().identite(),
                                       c.garde().ecrase() ? ControleCopie::pages : ControleCopie::aucun);
            if (!ecrit) return std::unexpected(std::move(ecrit.error()));
            c.garde().noterSecours(*ecrit);
            return Json(std::move(*ecrit));
        },
        std::move(repondre), Priorite::premiere);
}

Resultat ServiceSql::fermerBase(const Appel& appel) {
    auto db = arguments::texte(appel, "db");
    if (!db) return std::unexpected(db.error());
    auto pool = trouver(*db);
    if (!pool) return std::unexpected(nonChargee(*db));
    // A statement that never ends would hold the close, and the page with it.
    // Asked for by the page, the close happens even when no rescue copy
    // could be made.
    (void)fermerApresSecours(*pool, m_dossierApplication, Interrompre::oui, SiSecoursRate::fermer);
    return Json(true);
}

void ServiceSql::fermer() {
    std::unique_lock table(m_table);
    // A file that changed under a page that can no longer say so: what its
    // pool holds is saved before anything closes.
    for (auto& [db, pool] : m_pools) (void)fermerSiChange(*pool);
    for (auto& pool : m_remplaces) (void)fermerSiChange(*pool);
    // The window waits for this: no statement may hold it.
    for (auto& [db, pool] : m_pools) pool->fermerSansAttendre();
    for (auto& pool : m_remplaces) pool->fermerSansAttendre();
    for (auto& [db, pool] : m_pools) pool->fermer(Interrompre::oui);
    for (auto& pool : m_remplaces) pool->fermer(Interrompre::oui);
    m_remplaces.clear();
}

}  // namespace velmor::sql
