#pragma once

#include <memory>
#include <optional>
#include <string>

#include "canal/executeur.hpp"
#include "canal/registre.hpp"
#include "canal/service.hpp"
#include "permissions.hpp"

namespace velmor {

class PresentateurDialogues;
namespace fichiers {
class VerrousDuLancement;
}

// What the services need from the host around them.
struct DependancesServices {
    std::string applicationIdentifier;  // names the per-user folder
    PorteeFichiers portee;
    // Native dialogs; null where there is no window (the dialog service then
    // answers with a failure text).
    PresentateurDialogues* presentateur = nullptr;
    // The per-user data and configuration folders; read from the
    // environment ($XDG_DATA_HOME, $XDG_CONFIG_HOME, $HOME) when absent.
    std::optional<std::string> dossierDonneesUtilisateur, dossierConfigurationUtilisateur;
    // The locks this run writes, for the window to give back after the
    // page's process died; null where nothing needs them.
    std::shared_ptr<fichiers::VerrousDuLancement> verrous;
};

// The three registered services, named "sql", "dialog" and "fs", the
// built-in "path" service and "instance", which tells this run apart from
// the others. The file and dialog services share one file scope.
struct ServicesHote {
    std::unique_ptr<Service> sql, dialogue, fichiers, chemins, instance;
};
ServicesHote creerServices(const DependancesServices& dependances);

// What the program and the test driver give their services: the program's
// identifier and file scope, and their dialog presenter.
DependancesServices dependancesDuProgramme(PresentateurDialogues& presentateur);

class EmplacementFenetre;

// Registers them in the host's order: "sql", "dialog", "fs", "path",
// "instance", then
// the window's "event" and "window", which reach the window through
// `fenetre`. Thread: UI, before the channel runs.
void enregistrerServices(Registre& registre, const DependancesServices& dependances, const EmplacementFenetre& fenetre);

}  // namespace velmor
