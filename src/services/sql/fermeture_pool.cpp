/*
 * Closes a pool and first saves what it holds if its data file changed underneath.
 * fermerApresSecours looks at the path, has secourirPool make a copy on a connection's worker, and
 * closes the pool only then, because the copy is read through an open connection.
 */
#include "services/sql/fermeture_pool.hpp"

#include <ctime>
#include <future>

#include <unistd.h>

#include "services/path/joindre.hpp"

namespace velmor::sql {

namespace {

// The page's folder of backups beside the data file.
constexpr const char* dossierSauvegardes = "sauvegardes";

std::expected<std::string, std::string> secourirPool(Pool& pool, const std::string& dossierApplication) {
    std::promise<std::expected<std::string, std::string>> fin;
    auto destinations = destinationsParDefaut(pool.garde().chemin(), dossierApplication);
    // Both callbacks refer to locals of this function, which waits below until one of them
    // delivers a result.
    pool.executerEnPremier(
        [&fin, &destinations](Connexion& c) -> Pool::Suite {
            auto copie = secourir(c.base(), destinations, nomSecoursParDefaut(), c.garde().identite(),
                                  c.garde().ecrase() ? ControleCopie::pages : ControleCopie::aucun);
            // Noted before the result is delivered, so a later close finds this copy and makes no
            // second one.
            if (copie) c.garde().noterSecours(*copie);
            fin.set_value(std::move(copie));
            return {};
        },
        [&fin](std::string raison) { fin.set_value(std::unexpected(std::move(raison))); });
    return fin.get_future().get();
}

}  // namespace

std::vector<DestinationSecours> destinationsParDefaut(const std::string& chemin,
                                                      const std::string& dossierApplication) {
    std::vector<DestinationSecours> destinations;
    // The order is the order of preference; without a parent folder only the application's folder
    // is left.
    if (const auto dossier = chemins::parent(chemin)) {
        destinations.push_back({chemins::joindre({*dossier, dossierSauvegardes}), true});
        destinations.push_back({*dossier, true});
    }
    destinations.push_back({dossierApplication, false});
    return destinations;
}

std::string nomSecoursParDefaut() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&maintenant, &utc);
    char nom[64];
    // The time 09:05:07 ends the name with "090507.db"; two calls within one second give the same
    // name.
    std::strftime(nom, sizeof nom, "secours-velmor-%Y-%m-%d-%H%M%S.db", &utc);
    return nom;
}

std::expected<std::optional<std::string>, std::string> fermerApresSecours(Pool& pool,
                                                                          const std::string& dossierApplication,
                                                                          Interrompre interrompre,
                                                                          SiSecoursRate siRate) {
    auto& garde = pool.garde();
    // Must come before the state is read below: the change may not have met any write yet.
    garde.verifierChemin();
    std::optional<std::string> copie = garde.secours();
    std::optional<std::string> echec;
    // A pool already closing hands out nothing more, a rescue included.
    if (garde.deplace() && !copie && !pool.ferme()) {
        if (auto faite = secourirPool(pool, dossierApplication))
            copie = std::move(*faite);
        else
            echec = texteSecoursAvantFermeture + faite.error();
    }
    // Leaving before the close keeps the pool's content reachable for another try.
    if (echec && siRate == SiSecoursRate::garderOuvert) return std::unexpected(std::move(*echec));
    pool.fermer(interrompre);
    // Asked after the close, since a closing connection compares the file again and can be the
    // first to find it written over.
    if (garde.ecrase())
        for (const char* suffixe : {"-wal", "-shm"}) ::unlink((garde.chemin() + suffixe).c_str());
    if (echec) return std::unexpected(std::move(*echec));
    return copie;
}

}  // namespace velmor::sql
