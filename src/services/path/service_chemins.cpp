#include "services/path/service_chemins.hpp"

#include "canal/arguments.hpp"
#include "services/path/joindre.hpp"

namespace velmor::chemins {

void ServiceChemins::appeler(Appel appel, Repondre repondre) {
    if (appel.commande == "resolve_directory") {
        auto code = arguments::nombre(appel, "directory");
        if (!code) return repondre(std::unexpected(code.error()));
        if (*code != codeAppData)
            return repondre(std::unexpected(arguments::invalide(
                appel.commande, "directory", "unsupported base directory " + appel.arguments["directory"].dump())));
        return repondre(Json(m_dossierApplication));
    }
    if (appel.commande == "join") {
        auto parties = arguments::tableau(appel, "paths");
        if (!parties) return repondre(std::unexpected(parties.error()));
        std::vector<std::string> textes;
        for (const auto& p : *parties) {
            if (!p.is_string())
                return repondre(
                    std::unexpected(arguments::invalide(appel.commande, "paths", arguments::raisonType(p, "a string"))));
            textes.push_back(p.get<std::string>());
        }
        return repondre(Json(joindre(textes)));
    }
    if (appel.commande == "dirname") {
        auto chemin = arguments::texte(appel, "path");
        if (!chemin) return repondre(std::unexpected(chemin.error()));
        auto p = parent(*chemin);
        if (!p) return repondre(std::unexpected(p.error()));
        return repondre(Json(*p));
    }
    repondre(std::unexpected("command " + appel.commande + " not found"));
}

}  // namespace velmor::chemins
