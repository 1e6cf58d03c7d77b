#pragma once

#include <functional>
#include <string>

#include "services/fenetre/fenetre_hote.hpp"

namespace velmor::pilote {

// The window "main" as the driver plays it: the page's close-request
// listeners and its destruction, without any window. Thread: UI
class FenetrePilote final : public FenetreHote {
public:
    // `emettre` sends one event object to the page's handler `rappel`.
    explicit FenetrePilote(std::function<void(std::int64_t rappel, const Json& evenement)> emettre)
        : m_emettre(std::move(emettre)) {}

    // A close request as the window manager makes it: the listeners are
    // called; with none, the window is destroyed. Gives whether it was.
    bool demanderFermeture();
    bool detruite() const { return m_detruite; }

    bool ouverte() const override { return !m_detruite; }
    Ecouteurs& ecouteurs() override { return m_ecouteurs; }
    void detruireBientot() override { detruire(); }

private:
    void detruire();

    std::function<void(std::int64_t, const Json&)> m_emettre;
    Ecouteurs m_ecouteurs;
    bool m_detruite = false;
};

}  // namespace velmor::pilote
