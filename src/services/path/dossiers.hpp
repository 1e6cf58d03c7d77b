#pragma once

#include <string>

namespace velmor::chemins {

// The per-user folders, read from the environment as GLib reads them:
// $XDG_DATA_HOME (absolute) or $HOME/.local/share; $XDG_CONFIG_HOME or
// $HOME/.config. Thread: any (read the environment at start-up)
std::string dossierDonneesUtilisateur();
std::string dossierConfigurationUtilisateur();

}  // namespace velmor::chemins
