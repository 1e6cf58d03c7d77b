/*
 * Offers path operations as three commands that work without touching the disk. The handlers check
 * the arguments and wrap the result as JSON; the text work is left to joindre and parent, and the
 * one folder served is the text given at construction.
 */
#include "services/path/service_chemins.hpp"

#include "canal/arguments.hpp"
#include "canal/erreurs.hpp"
#include "services/path/joindre.hpp"

namespace velmor::chemins {

namespace {

Resultat joindreParties(const Appel& appel) {
    auto parties = arguments::tableau(appel, "paths");
    if (!parties) return erreur(parties.error());
    std::vector<std::string> textes;
    for (const auto& p : *parties) {
        // One element that is not a string refuses the whole call, so no path is built with a part
        // missing. An empty list passes and gives ".".
        if (!p.is_string())
            return erreur(arguments::invalide(appel.commande, "paths", arguments::raisonType(p, "a string")));
        textes.push_back(p.get<std::string>());
    }
    return Json(joindre(textes));
}

Resultat dossierParent(const Appel& appel) {
    auto chemin = arguments::texte(appel, "path");
    if (!chemin) return erreur(chemin.error());
    auto p = parent(*chemin);
    // Only a missing parent is a failure; an empty one, as for "velmor.db", is a valid answer.
    if (!p) return erreur(p.error());
    return Json(*p);
}

}  // namespace

ServiceChemins::ServiceChemins(std::string dossierApplication) : m_dossierApplication(std::move(dossierApplication)) {
    declarer({
        {"resolve_directory", Execution::immediate, [this](Appel& a, Repondre& r) { r(resoudreDossier(a)); }},
        {"join", Execution::immediate, [](Appel& a, Repondre& r) { r(joindreParties(a)); }},
        {"dirname", Execution::immediate, [](Appel& a, Repondre& r) { r(dossierParent(a)); }},
    });
}

Resultat ServiceChemins::resoudreDossier(const Appel& appel) const {
    auto code = arguments::nombre(appel, "directory");
    if (!code) return erreur(code.error());
    if (*code != codeAppData)
        return erreur(arguments::invalide(appel.commande, "directory",
                                          "unsupported base directory " + appel.arguments["directory"].dump()));
    // Given back just as the constructor received it, neither normalised nor checked for
    // existence.
    return Json(m_dossierApplication);
}

}  // namespace velmor::chemins
