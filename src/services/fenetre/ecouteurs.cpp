/*
 * Keeps the listeners in the order they were added, under ids that count up from 1 and are not
 * given out again after a removal.
 */
#include "services/fenetre/ecouteurs.hpp"

#include <algorithm>

namespace velmor {

std::int64_t Ecouteurs::ajouter(std::string evenement, std::string fenetre, std::int64_t rappel) {
    const auto id = m_prochain++;
    m_liste.push_back({id, std::move(evenement), std::move(fenetre), rappel});
    return id;
}

void Ecouteurs::retirer(std::int64_t id) {
    // An unknown id removes nothing and is no error.
    std::erase_if(m_liste, [id](const Ecouteur& e) { return e.id == id; });
}

bool Ecouteurs::notifierFermeture(const std::string& fenetre,
                                  const std::function<void(std::int64_t, const Json&)>& emettre) const {
    // `pour` gives copies, so `emettre` may add or remove listeners without upsetting the loop.
    // The result below also comes from this copy.
    const auto ecouteurs = pour(evenementFermeture, fenetre);
    for (const auto& e : ecouteurs)
        emettre(e.rappel, Json{{"event", evenementFermeture}, {"id", e.id}, {"payload", nullptr}});
    return !ecouteurs.empty();
}

std::vector<Ecouteur> Ecouteurs::pour(const std::string& evenement, const std::string& fenetre) const {
    std::vector<Ecouteur> r;
    for (const auto& e : m_liste)
        if (e.evenement == evenement && e.fenetre == fenetre) r.push_back(e);
    return r;
}

}  // namespace velmor
