#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "services/dialog/presentateur.hpp"

namespace velmor {

// Dialogs answered from a queue instead of a person: the test driver and the
// window's automation mode. Each open or save dialog takes the head of the
// queue: a string is the chosen path, null a cancel. A replacement question
// takes the head when it is a boolean, and is otherwise answered yes. Every
// request shown is kept, so that a test can read what was offered.
class PresentateurFile final : public PresentateurDialogues {
public:
    // Thread: any
    void ajouterReponse(nlohmann::ordered_json reponse);
    // The requests shown since the last call, as JSON, oldest first.
    // Thread: any
    nlohmann::ordered_json prendreDemandes();

    void ouvrir(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) override;
    void enregistrer(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) override;
    void confirmerRemplacement(std::string chemin, std::move_only_function<void(bool)> fin) override;
    void message(std::string texte, std::move_only_function<void()> fin) override;

private:
    ChoixDialogue repondre(const char* genre, const DemandeDialogue& demande);
    void noter(nlohmann::ordered_json demande);

    std::mutex m_verrou;
    std::deque<nlohmann::ordered_json> m_reponses;
    nlohmann::ordered_json m_demandes = nlohmann::ordered_json::array();
};

inline constexpr const char* texteAucuneReponse = "no dialog answer is queued";

}  // namespace velmor
