/*
 * Turns errno values into readable text and creates a folder path from the top down, reporting
 * failures as errno values.
 */
#include "services/systeme.hpp"

#include <cerrno>
#include <system_error>

#include <sys/stat.h>

namespace velmor {

std::string descriptionSysteme(int erreur) {
    return std::system_category().message(erreur) + " (os error " + std::to_string(erreur) + ")";
}

int creerDossiers(const std::string& chemin) {
    // Each prefix ending a component is made in turn: "/a//b" gives "/a", then "/a//b".
    for (std::size_t pos = 1; pos <= chemin.size(); ++pos) {
        if (pos != chemin.size() && chemin[pos] != '/') continue;
        if (chemin[pos - 1] == '/') continue;
        const std::string partie = chemin.substr(0, pos);
        if (::mkdir(partie.c_str(), 0777) != 0 && errno != EEXIST) return errno;
    }
    struct stat etat;
    if (::stat(chemin.c_str(), &etat) != 0) return errno;
    return S_ISDIR(etat.st_mode) ? 0 : EEXIST;
}

}  // namespace velmor
