#pragma once

#include "services/dialog/presentateur.hpp"

namespace velmor::gtk {

class FenetrePrincipale;

// Native GTK dialogs, asynchronous on the main loop, transient for "main".
class PresentateurGtk final : public PresentateurDialogues {
public:
    // The window the dialogs belong to; set once it exists. Thread: UI
    void attacher(FenetrePrincipale* fenetre) { m_fenetre = fenetre; }

    void ouvrir(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) override;
    void enregistrer(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) override;
    void confirmerRemplacement(std::string chemin, std::move_only_function<void(bool)> fin) override;
    void message(std::string texte, std::move_only_function<void()> fin) override;

private:
    FenetrePrincipale* m_fenetre = nullptr;
};

}  // namespace velmor::gtk
