/*
 * Owns the services and finds them by name with a linear search. Pointers from `trouver` stay
 * valid as long as the registry, since services are never removed.
 */
#include "canal/registre.hpp"

#include <stdexcept>

namespace velmor {

void Registre::ajouter(std::unique_ptr<Service> service) {
    // Checked before the move, so a duplicate leaves the list unchanged.
    if (trouver(service->nom())) throw std::logic_error("service registered twice: " + std::string(service->nom()));
    m_services.push_back(std::move(service));
}

Service* Registre::trouver(std::string_view nom) const {
    for (const auto& s : m_services)
        if (s->nom() == nom) return s.get();
    return nullptr;
}

std::vector<std::string_view> Registre::noms() const {
    std::vector<std::string_view> n;
    for (const auto& s : m_services) n.push_back(s->nom());
    return n;
}

void Registre::fermerTout() {
    for (auto& s : m_services) s->fermer();
}

}  // namespace velmor
