#include "canal/canal.hpp"

#include <atomic>
#include <exception>
#include <memory>

#include "canal/erreurs.hpp"

namespace velmor {

std::string texteNonAutorise(const std::string& commande) { return "Command " + commande + " not allowed by ACL"; }

Canal::Canal(std::string cle, const TablePermissions& permissions, const Registre& registre, Executeur& executeur)
    : m_cle(std::move(cle)), m_permissions(permissions), m_registre(registre), m_executeur(executeur) {}

namespace {

// Runs the service, turning a stray exception into a failure text so that
// nothing escapes into the platform's callbacks.
// A service answers once; a second answer (after a throw) is dropped.
struct ReponseUnique {
    Repondre repondre;
    std::atomic<bool> donnee = false;
    void operator()(Resultat r) {
        if (!donnee.exchange(true)) repondre(std::move(r));
    }
};

void executer(Service& service, Appel appel, Repondre repondre) {
    auto unique = std::make_shared<ReponseUnique>(std::move(repondre));
    try {
        service.appeler(std::move(appel), [unique](Resultat r) { (*unique)(std::move(r)); });
    } catch (const std::exception& e) {
        (*unique)(std::unexpected(std::string("internal error: ") + e.what()));
    } catch (...) {
        (*unique)(erreur("internal error"));
    }
}

}  // namespace

void Canal::recevoir(Requete requete, Repondre repondre) {
    if (requete.cle != m_cle) return repondre(erreur(texteCleInvalide));
    if (!commandeAutorisee(m_permissions, requete.commande, requete.fenetre, requete.local))
        return repondre(std::unexpected(texteNonAutorise(requete.commande)));

    const std::string prefixe = "plugin:";
    const auto barre = requete.commande.find('|');
    Service* service = nullptr;
    if (requete.commande.starts_with(prefixe) && barre != std::string::npos)
        service = m_registre.trouver(std::string_view(requete.commande).substr(prefixe.size(), barre - prefixe.size()));
    const std::string court = barre == std::string::npos ? requete.commande : requete.commande.substr(barre + 1);
    if (!service) return repondre(commandeInconnue(court));

    requete.appel.commande = court;
    // A reply may come from any thread; it always goes back through the UI
    // thread, so the platform sees one order of events.
    Repondre versUi = [this, repondre = std::move(repondre)](Resultat r) mutable {
        m_executeur.posterSurUi(
            [repondre = std::move(repondre), r = std::move(r)]() mutable { repondre(std::move(r)); });
    };
    if (service->execution(court) == Execution::immediate) {
        executer(*service, std::move(requete.appel), std::move(versUi));
        return;
    }
    m_executeur.lancerTache([service, appel = std::move(requete.appel), versUi = std::move(versUi)]() mutable {
        executer(*service, std::move(appel), std::move(versUi));
    });
}

}  // namespace velmor
