#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canal/service.hpp"

namespace velmor {

// Name of the window's close request on the wire.
inline constexpr const char* evenementFermeture = "velmor://close-requested";

struct Ecouteur {
    std::int64_t id;
    std::string evenement;
    std::string fenetre;  // label of the target window
    std::int64_t rappel;  // the page's handler id
};

// Listeners of window events recorded by the current page. They die with the
// page: a reload or a crashed web process clears them, so a page that never
// listened can always be closed. Thread: UI
class Ecouteurs {
public:
    std::int64_t ajouter(std::string evenement, std::string fenetre, std::int64_t rappel);
    void retirer(std::int64_t id);
    void vider() { m_liste.clear(); }
    std::vector<Ecouteur> pour(const std::string& evenement, const std::string& fenetre) const;

    // The close request of window `fenetre`: each of its close-request
    // listeners gets the event through `emettre(rappel, evenement)`. Gives
    // whether any listened, which keeps the window open.
    bool notifierFermeture(const std::string& fenetre,
                           const std::function<void(std::int64_t, const Json&)>& emettre) const;

private:
    std::vector<Ecouteur> m_liste;
    std::int64_t m_prochain = 1;
};

}  // namespace velmor
