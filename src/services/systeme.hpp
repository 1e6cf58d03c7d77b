#pragma once

#include <string>

namespace velmor {

// The system's description of `erreur`, as "No such file or directory (os
// error 2)". Thread: any
std::string descriptionSysteme(int erreur);

// Creates `chemin` and every missing parent; an existing folder is no error.
// Gives 0, or the errno of the step that failed (EEXIST when `chemin` is
// something else than a folder). Thread: any
int creerDossiers(const std::string& chemin);

}  // namespace velmor
