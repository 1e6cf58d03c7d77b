#include "presentateur_gtk.hpp"

namespace velmor::gtk {

void PresentateurGtk::ouvrir(DemandeDialogue, std::move_only_function<void(ChoixDialogue)> fin) {
    fin(std::unexpected(std::string("dialogs are not available yet")));
}

void PresentateurGtk::enregistrer(DemandeDialogue, std::move_only_function<void(ChoixDialogue)> fin) {
    fin(std::unexpected(std::string("dialogs are not available yet")));
}

void PresentateurGtk::confirmerRemplacement(std::string, std::move_only_function<void(bool)> fin) { fin(false); }

void PresentateurGtk::message(std::string, std::move_only_function<void()> fin) { fin(); }

}  // namespace velmor::gtk
