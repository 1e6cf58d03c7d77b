/*
 * Answers dialog requests from a queue, on the caller's thread and before the call returns. Each
 * request is first noted as JSON, then answered through its continuation. The queued answers and
 * the notes share one mutex, which is never held while a continuation runs, so a continuation may
 * show another dialog.
 */
#include "services/dialog/presentateur_file.hpp"

#include "canal/erreurs.hpp"

namespace velmor {

using Json = nlohmann::ordered_json;

namespace {

Json versJson(const DemandeDialogue& d) {
    Json filtres = Json::array();
    for (const auto& f : d.filtres) filtres.push_back({{"name", f.nom}, {"extensions", f.extensions}});
    Json j = {{"filters", filtres}};
    // An absent folder or name is written as null, so the keys are the same for each open or save
    // note.
    j["folder"] = d.dossier ? Json(*d.dossier) : Json(nullptr);
    j["name"] = d.nom ? Json(*d.nom) : Json(nullptr);
    return j;
}

}  // namespace

void PresentateurFile::ajouterReponse(Json reponse) {
    std::lock_guard garde(m_verrou);
    m_reponses.push_back(std::move(reponse));
}

Json PresentateurFile::prendreDemandes() {
    std::lock_guard garde(m_verrou);
    // Leaves an empty array behind, so a call with nothing new gives [] and not null.
    return std::exchange(m_demandes, Json::array());
}

void PresentateurFile::noter(Json demande) {
    std::lock_guard garde(m_verrou);
    m_demandes.push_back(std::move(demande));
}

ChoixDialogue PresentateurFile::repondre(const char* genre, const DemandeDialogue& demande) {
    Json note = versJson(demande);
    note["kind"] = genre;
    noter(std::move(note));
    std::lock_guard garde(m_verrou);
    // A head of another type stays queued: a boolean is kept for a replacement question.
    if (m_reponses.empty() || !(m_reponses.front().is_string() || m_reponses.front().is_null()))
        return erreur(texteAucuneReponse);
    Json tete = std::move(m_reponses.front());
    m_reponses.pop_front();
    // An empty optional means cancelled, which is distinct from the error above.
    if (tete.is_null()) return std::optional<std::string>{};
    return std::optional<std::string>{tete.get<std::string>()};
}

void PresentateurFile::ouvrir(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) {
    fin(repondre("open", demande));
}

void PresentateurFile::enregistrer(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) {
    fin(repondre("save", demande));
}

void PresentateurFile::confirmerRemplacement(std::string chemin, std::move_only_function<void(bool)> fin) {
    noter({{"kind", "replace"}, {"path", chemin}});
    bool oui = true;
    {
        std::lock_guard garde(m_verrou);
        if (!m_reponses.empty() && m_reponses.front().is_boolean()) {
            oui = m_reponses.front().get<bool>();
            m_reponses.pop_front();
        }
    }
    // Called after the lock's scope has closed, because the continuation may come back for another
    // save dialog, which takes the same non-recursive mutex.
    fin(oui);
}

void PresentateurFile::message(std::string texte, std::move_only_function<void()> fin) {
    noter({{"kind", "message"}, {"message", texte}});
    fin();
}

}  // namespace velmor
