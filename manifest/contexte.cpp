/*
 * Gathers compiled-in constants, the drawn icon, the grants and the file scope into one
 * AppContext, and parses the version text into numbers. The assets are the exception to storage by
 * value: the context only points to the table returned by tableFichiersEmbarques.
 */
#include "contexte.hpp"

#include <charconv>
#include <stdexcept>

#include "icone.hpp"

namespace velmor {

std::optional<VersionSemantique> lireVersion(const std::string& texte) {
    unsigned parties[3];
    const char* p = texte.data();
    const char* fin = p + texte.size();
    for (int i = 0; i < 3; ++i) {
        // An unsigned from_chars takes no sign or leading space and reports overflow as an error.
        // Leading zeros pass: "01.2.3" gives {1, 2, 3}.
        auto [suite, erreur] = std::from_chars(p, fin, parties[i]);
        if (erreur != std::errc{} || suite == p) return std::nullopt;
        p = suite;
        if (i < 2) {
            if (p == fin || *p != '.') return std::nullopt;
            ++p;
        }
    }
    // Anything after the third number is refused, such as the suffix of "0.1.0-beta".
    if (p != fin) return std::nullopt;
    return VersionSemantique{parties[0], parties[1], parties[2]};
}

AppContext makeAppContext() {
    AppContext c;
    c.applicationName = "Velmor";
    c.applicationVersion = "0.1.0";
    auto version = lireVersion(c.applicationVersion);
    // Stops start-up if the constant above is edited into a text that lireVersion refuses.
    if (!version) throw std::logic_error("applicationVersion is not a semantic version");
    c.version = *version;
    c.applicationIdentifier = "app.velmor.desktop";

    ConfigurationFenetre principale;
    principale.label = "main";
    principale.titre = "Velmor";
    principale.url = "index.html";
    principale.largeur = 1320;
    principale.hauteur = 860;
    principale.largeurMin = 900;
    principale.hauteurMin = 620;
    c.fenetres.push_back(std::move(principale));

    c.contentSecurityPolicy =
        "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; font-src 'self'";
    c.defaultWindowIcon = dessinerIcone();
    c.assets = &tableFichiersEmbarques();
    // The host's page scripts are user scripts, which the policy does not
    // govern: no script digest is added to it.
    c.permissions = tablePermissions();
    c.fileScope = porteeFichiers();
    return c;
}

}  // namespace velmor
