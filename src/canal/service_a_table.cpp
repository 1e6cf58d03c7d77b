/*
 * Answers a service's calls from its command table: `execution`, called first by the channel, and
 * `appeler` both look the name up in the same way.
 */
#include "canal/service_a_table.hpp"

#include "canal/erreurs.hpp"

namespace velmor {

const Commande* ServiceATable::trouver(std::string_view nom) const {
    for (const auto& c : m_commandes)
        if (c.nom == nom) return &c;
    return nullptr;
}

Execution ServiceATable::execution(std::string_view commande) const {
    const Commande* c = trouver(commande);
    return c ? c->execution : Execution::immediate;
}

std::vector<std::string_view> ServiceATable::commandes() const {
    std::vector<std::string_view> noms;
    for (const auto& c : m_commandes) noms.push_back(c.nom);
    return noms;
}

void ServiceATable::appeler(Appel appel, Repondre repondre) {
    const Commande* c = trouver(appel.commande);
    if (!c) return repondre(commandeInconnue(appel.commande));
    // Both arguments are locals of this call passed by reference, so a handler that answers later
    // must move them out first.
    c->traiter(appel, repondre);
}

}  // namespace velmor
