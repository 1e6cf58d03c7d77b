#pragma once

#include "services/dialog/presentateur.hpp"
#include "services/dialog/presentateur_file.hpp"

namespace velmor::gtk {

class FenetrePrincipale;

// Native GTK dialogs, asynchronous on the main loop, modal and transient for
// "main"; the answer comes from the dialog's "response" signal, so the loop
// (and the page) go on while a dialog is open. Thread: UI only.
//
// When the window is driven by automation (started with --automation), no
// dialog is shown: the answers come from the file named by
// $VELMOR_REPONSES_DIALOGUES, one JSON value per line (a path, null for a
// cancel, a boolean for a replace question), which each dialog reads and
// empties. That variable is read under --automation only.
class PresentateurGtk final : public PresentateurDialogues {
public:
    // The window the dialogs belong to; set once it exists.
    void attacher(FenetrePrincipale* fenetre);

    void ouvrir(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) override;
    void enregistrer(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) override;
    void confirmerRemplacement(std::string chemin, std::move_only_function<void(bool)> fin) override;
    void message(std::string texte, std::move_only_function<void()> fin) override;

private:
    // Under automation, the queue with the file's new lines; null otherwise.
    PresentateurFile* fileAutomatisee();

    FenetrePrincipale* m_fenetre = nullptr;
    bool m_automatisee = false;
    PresentateurFile m_file;
};

}  // namespace velmor::gtk
