#pragma once

#include <string>

#include "canal/executeur.hpp"
#include "canal/registre.hpp"
#include "canal/service.hpp"
#include "permissions.hpp"

namespace velmor {

// One call as it arrived from a page.
struct Requete {
    std::string cle;
    std::string commande;  // full name, "plugin:<service>|<command>"
    std::string fenetre;   // label of the window that shows the page
    bool local = false;    // the page is the application's own
    Appel appel;           // `appel.commande` is filled by the channel
};

// Checks each call (invoke key, permission table), finds its service and runs
// it where the service says; every reply comes back on the UI thread.
class Canal {
public:
    Canal(std::string cle, const TablePermissions& permissions, const Registre& registre, Executeur& executeur);

    // `repondre` is called once, on the UI thread, also for refusals.
    // Thread: UI
    void recevoir(Requete requete, Repondre repondre);

private:
    std::string m_cle;
    const TablePermissions& m_permissions;
    const Registre& m_registre;
    Executeur& m_executeur;
};

// Text of the refusals made before any service runs.
inline constexpr const char* texteCleInvalide = "invalid invoke key";
std::string texteNonAutorise(const std::string& commande);

}  // namespace velmor
