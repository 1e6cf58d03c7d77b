#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmor {

struct FiltreDialogue {
    std::string nom;
    std::vector<std::string> extensions;  // without the dot, as "pdf"
    // Glob patterns the dialog matches, one per extension, letter case
    // ignored ("*.[pP][dD][fF]"); "*" for the "All Files" entry.
    std::vector<std::string> motifs;
};

// What a native open or save dialog shows. The dialog service fills it from
// the page's options; the presenter only shows it.
struct DemandeDialogue {
    std::optional<std::string> titre;
    std::vector<FiltreDialogue> filtres;  // never empty: "All Files" when the page gave none
    std::optional<std::string> dossier;   // folder to open in
    std::optional<std::string> nom;       // proposed file name (save)
};

// A chosen path (bytes as the system gives them), nullopt when cancelled, or
// a failure text.
using ChoixDialogue = std::expected<std::optional<std::string>, std::string>;

// The native dialogs, shown modal and transient for the window "main".
// Calls come on the UI thread; answers are given later, on the UI thread.
class PresentateurDialogues {
public:
    virtual ~PresentateurDialogues() = default;
    virtual void ouvrir(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) = 0;
    // The dialog asks itself before replacing the name as typed.
    virtual void enregistrer(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) = 0;
    // Asks whether `chemin` may be replaced.
    virtual void confirmerRemplacement(std::string chemin, std::move_only_function<void(bool)> fin) = 0;
    // A plain message with one button (the page's alert).
    virtual void message(std::string texte, std::move_only_function<void()> fin) = 0;
};

}  // namespace velmor
