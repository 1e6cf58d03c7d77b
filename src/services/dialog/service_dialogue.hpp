#pragma once

#include <memory>

#include "canal/service_a_table.hpp"
#include "services/dialog/presentateur.hpp"
#include "services/fs/portee.hpp"

namespace velmor::dialogues {

// The dialog service "dialog": "open", "save" and "message". Runs on the UI
// thread, where the presenter shows its dialogs without blocking; the reply
// comes when the dialog is answered. Every chosen path joins the file scope.
class ServiceDialogue final : public ServiceATable {
public:
    // `presentateur` may be null (no window): every dialog then fails.
    ServiceDialogue(PresentateurDialogues* presentateur, std::shared_ptr<fichiers::Portee> portee);

    std::string_view nom() const override { return "dialog"; }

private:
    void ouvrir(const Appel& appel, Repondre repondre);
    void enregistrer(const Appel& appel, Repondre repondre);
    void montrerMessage(const Appel& appel, Repondre repondre);
    void montrerEnregistrement(DemandeDialogue demande, std::shared_ptr<Repondre> repondre);
    void choisi(const std::string& chemin, Repondre& repondre);

    PresentateurDialogues* m_presentateur;
    std::shared_ptr<fichiers::Portee> m_portee;
};

inline constexpr const char* texteSansDialogues = "dialogs are not available";
inline constexpr const char* texteCheminNonUtf8 = "the chosen path is not valid UTF-8";

}  // namespace velmor::dialogues
