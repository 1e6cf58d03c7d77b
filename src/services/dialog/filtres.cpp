/*
 * Turns the page's dialog options into the filters, folder and name of a DemandeDialogue, and
 * completes the path chosen for a save. lireFiltres checks the JSON and has motifExtension build
 * one pattern for each extension; avecExtension relies on the filters' order, as it takes the
 * first extension of the first one. The functions share no state.
 */
#include "services/dialog/filtres.hpp"

#include <cctype>

#include "canal/erreurs.hpp"

namespace velmor::dialogues {

using Json = nlohmann::ordered_json;

std::string motifExtension(const std::string& extension) {
    if (extension == "*") return "*";
    std::string motif = "*.";
    for (const char c : extension) {
        const auto u = static_cast<unsigned char>(c);
        // Only ASCII letters get a bracket pair; the bytes of a multibyte UTF-8 character are
        // copied unchanged, as brackets around single bytes would split it.
        if (std::isalpha(u) && u < 0x80) {
            motif += '[';
            motif += static_cast<char>(std::tolower(u));
            motif += static_cast<char>(std::toupper(u));
            motif += ']';
        } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
            // Escaped to match literally: "c?" gives "*.[cC]\?".
            motif += '\\';
            motif += c;
        } else {
            motif += c;
        }
    }
    return motif;
}

std::expected<std::vector<FiltreDialogue>, std::string> lireFiltres(const Json* filtres) {
    std::vector<FiltreDialogue> sortie;
    if (filtres && !filtres->is_null()) {
        if (!filtres->is_array()) return erreur("filters must be a list");
        for (const auto& f : *filtres) {
            // On a value that is not an object, find returns end(), so looking up before the
            // is_object test is harmless.
            auto nom = f.find("name");
            auto extensions = f.find("extensions");
            if (!f.is_object() || nom == f.end() || !nom->is_string() || extensions == f.end() ||
                !extensions->is_array())
                return erreur("each filter needs a name and a list of extensions");
            FiltreDialogue filtre{nom->get<std::string>(), {}, {}};
            for (const auto& e : *extensions) {
                if (!e.is_string()) return erreur("an extension must be a string");
                filtre.extensions.push_back(e.get<std::string>());
                filtre.motifs.push_back(motifExtension(filtre.extensions.back()));
            }
            sortie.push_back(std::move(filtre));
        }
    }
    // A null pointer, a JSON null and an empty list all end here.
    if (sortie.empty()) sortie.push_back({nomTousFichiers, {"*"}, {"*"}});
    return sortie;
}

void placerCheminParDefaut(const std::string& cheminParDefaut, DemandeDialogue& demande) {
    const auto barre = cheminParDefaut.rfind('/');
    if (barre == std::string::npos) {
        if (!cheminParDefaut.empty()) demande.nom = cheminParDefaut;
        return;
    }
    // "/a.pdf" gives folder "/" and name "a.pdf"; "/home/x/" gives folder "/home/x" and leaves the
    // name unset.
    demande.dossier = barre == 0 ? "/" : cheminParDefaut.substr(0, barre);
    if (barre + 1 < cheminParDefaut.size()) demande.nom = cheminParDefaut.substr(barre + 1);
}

std::string avecExtension(const std::string& chemin, const std::vector<FiltreDialogue>& filtres) {
    const auto barre = chemin.rfind('/');
    const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    // Only the base name is searched for a dot: with "pdf" first, "/d.x/notes" becomes
    // "/d.x/notes.pdf", while "notes.txt" stays as typed.
    if (nom.empty() || nom.find('.') != std::string::npos || filtres.empty() || filtres.front().extensions.empty())
        return chemin;
    const std::string& extension = filtres.front().extensions.front();
    if (extension.empty() || extension == "*") return chemin;
    return chemin + "." + extension;
}

}  // namespace velmor::dialogues
