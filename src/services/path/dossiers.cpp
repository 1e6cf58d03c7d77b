/*
 * Works out two per-user folders from environment variables, falling back to a place under the
 * home folder; nothing is created or checked on disk.
 */
#include "services/path/dossiers.hpp"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include "services/path/joindre.hpp"

namespace velmor::chemins {

namespace {

std::string dossierPersonnel() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the password entry comes next, and "/" is the last resort.
    if (home && *home) return home;
    if (const passwd* p = getpwuid(getuid()); p && p->pw_dir) return p->pw_dir;
    return "/";
}

// A relative XDG value is ignored, as the XDG rules ask.
std::string depuisXdg(const char* variable, const char* defaut) {
    const char* valeur = std::getenv(variable);
    // An empty value fails this test too. joindre tidies an accepted one: "/data//x/" gives
    // "/data/x".
    if (valeur && valeur[0] == '/') return joindre({valeur});
    return joindre({dossierPersonnel(), defaut});
}

}  // namespace

std::string dossierDonneesUtilisateur() { return depuisXdg("XDG_DATA_HOME", ".local/share"); }

std::string dossierConfigurationUtilisateur() { return depuisXdg("XDG_CONFIG_HOME", ".config"); }

}  // namespace velmor::chemins
