/*
 * Splits and rebuilds paths purely as text, without looking at the disk, so links play no part.
 * Both joindre and parent cut with composants, filter the pieces and rebuild with assembler, which
 * takes the leading slash as a flag because cutting loses it.
 */
#include "services/path/joindre.hpp"

#include "canal/erreurs.hpp"

namespace velmor::chemins {

// The views point into the caller's text, which must outlive them. "/a//b/" gives "a" and "b".
std::vector<std::string_view> composants(std::string_view chemin) {
    std::vector<std::string_view> sortie;
    std::size_t debut = 0;
    while (debut <= chemin.size()) {
        auto fin = chemin.find('/', debut);
        if (fin == std::string_view::npos) fin = chemin.size();
        if (fin > debut) sortie.push_back(chemin.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return sortie;
}

namespace {

std::string assembler(bool racine, const std::vector<std::string_view>& parties) {
    std::string sortie = racine ? "/" : "";
    for (std::size_t i = 0; i < parties.size(); ++i) {
        if (i) sortie += '/';
        sortie += parties[i];
    }
    return sortie;
}

}  // namespace

std::string joindre(const std::vector<std::string>& parties) {
    std::string tout;
    for (const auto& p : parties) {
        if (p.empty()) continue;
        tout += p;
        if (!p.ends_with('/')) tout += '/';
    }
    // Decided by the first non-empty part: {"", "/d", "../x"} becomes "/d/../x/" and ends as "/x".
    const bool racine = tout.starts_with('/');
    std::vector<std::string_view> gardes;
    for (auto c : composants(tout)) {
        if (c == ".") continue;
        if (c == "..") {
            // Nothing before it (a root, or the start of a relative path): dropped.
            if (!gardes.empty()) gardes.pop_back();
            continue;
        }
        gardes.push_back(c);
    }
    std::string sortie = assembler(racine, gardes);
    return sortie.empty() ? "." : sortie;
}

std::expected<std::string, std::string> parent(std::string_view chemin) {
    const bool racine = chemin.starts_with('/');
    auto parties = composants(chemin);
    // "." only counts at the start of a relative path, as a component of its own.
    std::vector<std::string_view> gardes;
    // "./a" keeps its dot and gives ".", while "a/./b" gives "a". A ".." is an ordinary component
    // here: "/a/.." gives "/a".
    for (std::size_t i = 0; i < parties.size(); ++i)
        if (parties[i] != "." || (i == 0 && !racine && chemin.starts_with("."))) gardes.push_back(parties[i]);
    if (gardes.empty()) return erreur(texteSansParent);
    gardes.pop_back();
    return assembler(racine, gardes);
}

}  // namespace velmor::chemins
