/*
 * Turns the page's dialog calls into requests to the presenter and replies once the answer comes
 * back. Each handler checks its arguments first, then moves the reply into the callback that it
 * gives the presenter. A chosen path ends in `choisi`, which adds it to the file scope and then
 * replies. A save can go round several times between the save dialog and the replacement question.
 * The callbacks hold `this`, so the service must outlive the dialogs it has shown.
 */
#include "services/dialog/service_dialogue.hpp"

#include <sys/stat.h>

#include "canal/arguments.hpp"
#include "canal/erreurs.hpp"
#include "services/dialog/filtres.hpp"
#include "services/utf8.hpp"

namespace velmor::dialogues {

namespace {

// The page's `options`, and the filters in it.
std::expected<std::pair<Json, DemandeDialogue>, std::string> lireOptions(const Appel& appel) {
    auto options = arguments::objetOptionnel(appel, "options");
    if (!options) return std::unexpected(options.error());
    Json o = options->value_or(Json::object());
    auto it = o.find("filters");
    // A null pointer tells `lireFiltres` that the page gave no filters. Bad filters fail the call,
    // whereas a title that is not a string is simply passed over.
    auto filtres = lireFiltres(it == o.end() ? nullptr : &*it);
    if (!filtres) return std::unexpected(arguments::invalide(appel.commande, "options", filtres.error()));
    DemandeDialogue demande;
    demande.filtres = std::move(*filtres);
    if (auto titre = o.find("title"); titre != o.end() && titre->is_string()) demande.titre = titre->get<std::string>();
    // `o` is moved only here, since `it` and `titre` point into it until then.
    return std::pair{std::move(o), std::move(demande)};
}

bool existe(const std::string& chemin) {
    struct stat etat;
    // `lstat` does not follow links, so a symbolic link counts as existing even when its target is
    // gone. A failure of any kind reads as "does not exist".
    return ::lstat(chemin.c_str(), &etat) == 0;
}

}  // namespace

ServiceDialogue::ServiceDialogue(PresentateurDialogues* presentateur, std::shared_ptr<fichiers::Portee> portee)
    : m_presentateur(presentateur), m_portee(std::move(portee)) {
    // Without a window every dialog fails.
    auto avecFenetre = [this](void (ServiceDialogue::*faire)(const Appel&, Repondre)) {
        // The presenter is tested at each call, before the handler runs, so the handlers use
        // `m_presentateur` without a test of their own.
        return [this, faire](Appel& a, Repondre& r) {
            if (!m_presentateur) return r(erreur(texteSansDialogues));
            (this->*faire)(a, std::move(r));
        };
    };
    declarer({
        {"open", Execution::immediate, avecFenetre(&ServiceDialogue::ouvrir)},
        {"save", Execution::immediate, avecFenetre(&ServiceDialogue::enregistrer)},
        {"message", Execution::immediate, avecFenetre(&ServiceDialogue::montrerMessage)},
    });
}

void ServiceDialogue::montrerMessage(const Appel& appel, Repondre repondre) {
    auto texte = arguments::texte(appel, "message");
    if (!texte) return repondre(erreur(texte.error()));
    m_presentateur->message(std::move(*texte), [repondre = std::move(repondre)]() mutable { repondre(Json(nullptr)); });
}

void ServiceDialogue::choisi(const std::string& chemin, Repondre& repondre) {
    // Checked before the scope is touched, so a refused path is not added to it. The reply is
    // JSON, whose strings must be UTF-8.
    if (!estUtf8Valide(chemin)) return repondre(erreur(texteCheminNonUtf8));
    // The scope is widened before the reply leaves, so the page can use the path as soon as it
    // receives it.
    m_portee->autoriserFichier(chemin);
    repondre(Json(chemin));
}

void ServiceDialogue::ouvrir(const Appel& appel, Repondre repondre) {
    auto lu = lireOptions(appel);
    if (!lu) return repondre(std::unexpected(lu.error()));
    auto& [options, demande] = *lu;
    if (options.value("multiple", false) || options.value("directory", false))
        return repondre(
            std::unexpected(arguments::invalide(appel.commande, "options", "only a single file can be chosen")));
    m_presentateur->ouvrir(std::move(demande), [this, repondre = std::move(repondre)](ChoixDialogue choix) mutable {
        // Three outcomes: an error is passed on, an empty choice (cancelled) replies null, and a
        // path goes to `choisi`.
        if (!choix) return repondre(std::unexpected(std::move(choix.error())));
        if (!*choix) return repondre(Json(nullptr));
        choisi(**choix, repondre);
    });
}

void ServiceDialogue::enregistrer(const Appel& appel, Repondre repondre) {
    auto lu = lireOptions(appel);
    if (!lu) return repondre(std::unexpected(lu.error()));
    auto& [options, demande] = *lu;
    if (auto defaut = options.find("defaultPath"); defaut != options.end() && defaut->is_string())
        placerCheminParDefaut(defaut->get<std::string>(), demande);
    // The reply is shared because the callbacks of successive dialogs each need to hold it, though
    // a single one of them ends up using it.
    montrerEnregistrement(std::move(demande), std::make_shared<Repondre>(std::move(repondre)));
}

// The dialog asked about replacing the name as typed; when the extension is
// added here the name is another one, so the question is asked again for it.
// A "no" shows the dialog again where the teacher was.
void ServiceDialogue::montrerEnregistrement(DemandeDialogue demande, std::shared_ptr<Repondre> repondre) {
    // Copied before `demande` is moved away: the callback needs the filters to complete the name,
    // and both values to build the request again after a "no".
    auto filtres = demande.filtres;
    auto titre = demande.titre;
    m_presentateur->enregistrer(std::move(demande), [this, repondre, filtres = std::move(filtres),
                                                     titre = std::move(titre)](ChoixDialogue choix) mutable {
        if (!choix) return (*repondre)(std::unexpected(std::move(choix.error())));
        if (!*choix) return (*repondre)(Json(nullptr));
        const std::string tape = **choix;
        const std::string chemin = avecExtension(tape, filtres);
        // No second question when the name is unchanged or is still free. If "/d/a" was typed and
        // becomes "/d/a.txt", the question is asked only when "/d/a.txt" exists.
        if (chemin == tape || !existe(chemin)) return choisi(chemin, *repondre);
        m_presentateur->confirmerRemplacement(
            chemin, [this, repondre, chemin, filtres = std::move(filtres), titre = std::move(titre)](bool oui) mutable {
                if (oui) return choisi(chemin, *repondre);
                DemandeDialogue encore;
                encore.titre = std::move(titre);
                encore.filtres = std::move(filtres);
                // The new dialog starts from the completed name, not from the one typed.
                placerCheminParDefaut(chemin, encore);
                montrerEnregistrement(std::move(encore), repondre);
            });
    });
}

}  // namespace velmor::dialogues
