#pragma once

#include <functional>
#include <memory>
#include <string>

#include "canal/service.hpp"
#include "plateforme/gtk/ecouteurs.hpp"

namespace velmor::pilote {

// The window "main" as the driver plays it: the page's close-request
// listeners and its destruction, without any window. Thread: UI
class FenetrePilote {
public:
    // `emettre` sends one event object to the page's handler `rappel`.
    explicit FenetrePilote(std::function<void(std::int64_t rappel, const Json& evenement)> emettre)
        : m_emettre(std::move(emettre)) {}

    // A close request as the window manager makes it: the listeners are
    // called; with none, the window is destroyed. Gives whether it was.
    bool demanderFermeture();
    void detruire();
    bool detruite() const { return m_detruite; }
    gtk::Ecouteurs& ecouteurs() { return m_ecouteurs; }

private:
    std::function<void(std::int64_t, const Json&)> m_emettre;
    gtk::Ecouteurs m_ecouteurs;
    bool m_detruite = false;
};

// The built-in "event" and "window" services over that window.
std::unique_ptr<Service> creerServiceEvenements(FenetrePilote& fenetre);
std::unique_ptr<Service> creerServiceFenetre(FenetrePilote& fenetre);

}  // namespace velmor::pilote
