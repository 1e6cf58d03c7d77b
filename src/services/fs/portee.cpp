/*
 * Decides whether a path is in scope by comparing it, component by component, with patterns
 * compiled in the constructor. Refused patterns are tried first, then allowed ones, then the files
 * chosen in a dialog. The patterns do not change after construction and are read without a lock;
 * the mutex guards only the set of chosen files, which grows while the program runs.
 */
#include "services/fs/portee.hpp"

#include "services/path/joindre.hpp"

#include <climits>
#include <cstdlib>
#include <functional>

namespace velmor::fichiers {

namespace {

std::string canonique(const std::string& chemin) {
    char tampon[PATH_MAX];
    // Fails for a path that does not exist, which is then compared as it was given.
    if (::realpath(chemin.c_str(), tampon)) return tampon;
    return chemin;
}

template <class C>
bool apparier(const std::vector<C>& motif, std::size_t m, const std::vector<std::string_view>& chemin, std::size_t c,
              const std::function<bool(const C&, std::string_view)>& egal,
              const std::function<bool(const C&)>& estDoubleEtoile) {
    if (m == motif.size()) return c == chemin.size();
    if (estDoubleEtoile(motif[m])) {
        // Starting at `c` lets "**" stand for no component, and going up to the size lets it take
        // all the rest. The pattern a, **, b matches a, b with `k` = 1.
        for (std::size_t k = c; k <= chemin.size(); ++k)
            if (apparier(motif, m + 1, chemin, k, egal, estDoubleEtoile)) return true;
        return false;
    }
    return c < chemin.size() && egal(motif[m], chemin[c]) &&
           apparier(motif, m + 1, chemin, c + 1, egal, estDoubleEtoile);
}

}  // namespace

Portee::Motif Portee::compiler(const std::string& motif, const std::string& appData, const std::string& appConfig) {
    Motif sortie;
    for (auto partie : chemins::composants(motif)) {
        // Only a whole component is taken as a variable. Its folder's components are marked
        // literal, so a "*" in a real folder name is not a wildcard.
        const std::string* dossier = partie == "$APPDATA" ? &appData : partie == "$APPCONFIG" ? &appConfig : nullptr;
        if (dossier) {
            for (auto d : chemins::composants(*dossier)) sortie.push_back({std::string(d), true});
        } else {
            sortie.push_back({std::string(partie), false});
        }
    }
    return sortie;
}

Portee::Portee(const PorteeFichiers& motifs, const std::string& appData, const std::string& appConfig) {
    for (const auto& m : motifs.autorises) m_autorises.push_back(compiler(m, appData, appConfig));
    for (const auto& m : motifs.refuses) m_refuses.push_back(compiler(m, appData, appConfig));
}

bool Portee::correspond(const std::string& chemin) const {
    const auto parties = chemins::composants(chemin);
    const std::function<bool(const Composant&, std::string_view)> egal = [](const Composant& m, std::string_view c) {
        return m.litteral ? m.texte == c : motifCorrespond(m.texte, c);
    };
    const std::function<bool(const Composant&)> double_ = [](const Composant& m) {
        // A literal component named "**" matches only itself.
        return !m.litteral && m.texte == "**";
    };
    auto un = [&](const Motif& m) { return apparier(m, 0, parties, 0, egal, double_); };
    // Refusals come first, so even a file chosen in a dialog stays refused when such a pattern
    // matches it.
    for (const auto& m : m_refuses)
        if (un(m)) return false;
    for (const auto& m : m_autorises)
        if (un(m)) return true;
    std::lock_guard garde(m_verrou);
    return m_fichiers.contains(chemin);
}

bool Portee::autorise(const std::string& chemin) const { return correspond(canonique(chemin)); }

void Portee::autoriserFichier(const std::string& chemin) {
    std::lock_guard garde(m_verrou);
    // Both forms are kept: `autorise` looks up the canonical one while the file exists, and the
    // given one if the file has since been removed and cannot be resolved.
    m_fichiers.insert(chemin);
    m_fichiers.insert(canonique(chemin));
}

}  // namespace velmor::fichiers
