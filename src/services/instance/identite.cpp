#include "services/instance/identite.hpp"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include "services/utf8.hpp"

namespace velmor::instance {

namespace {

std::string sansBlancs(std::string texte) {
    const auto blanc = " \t\r\n";
    const auto debut = texte.find_first_not_of(blanc);
    if (debut == std::string::npos) return {};
    return texte.substr(debut, texte.find_last_not_of(blanc) - debut + 1);
}

// The trimmed content of `chemin`, empty when it cannot be read or is not
// UTF-8: the page gets it as text.
std::string contenu(const std::string& chemin) {
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier) return {};
    std::string lu = sansBlancs({std::istreambuf_iterator<char>(fichier), {}});
    return estUtf8Valide(lu) ? lu : std::string();
}

// The kernel's form, 8-4-4-4-12 lower-case hexadecimal digits.
bool formeDemarrage(std::string_view texte) {
    if (texte.size() != 36) return false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        const bool tiret = i == 8 || i == 13 || i == 18 || i == 23;
        if (tiret ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

template <class Entier>
std::optional<Entier> entier(std::string_view texte) {
    Entier valeur{};
    const auto fin = texte.data() + texte.size();
    const auto [p, ec] = std::from_chars(texte.data(), fin, valeur);
    if (texte.empty() || ec != std::errc() || p != fin) return std::nullopt;
    return valeur;
}

}  // namespace

std::string identitePoste(const SourcesPoste& sources) {
    const std::string demarrage = contenu(sources.demarrage);
    if (!formeDemarrage(demarrage)) return {};
    std::string machine = contenu(sources.machine);
    // Only the host name, last, may hold the separator: one text, one triple.
    if (machine.find('/') != std::string::npos) machine.clear();
    return machine + "/" + demarrage + "/" + contenu(sources.nomHote);
}

std::optional<unsigned long long> debutProcessus(pid_t pid) {
    if (pid <= 0) return std::nullopt;
    std::ifstream fichier("/proc/" + std::to_string(pid) + "/stat", std::ios::binary);
    if (!fichier) return std::nullopt;
    const std::string ligne{std::istreambuf_iterator<char>(fichier), {}};
    // The command name in field 2 may hold blanks and parentheses: fields are
    // counted after its last closing one, field 3 (the state) first.
    const auto nom = ligne.rfind(')');
    if (nom == std::string::npos) return std::nullopt;
    std::istringstream champs(ligne.substr(nom + 1));
    std::string etat, champ;
    champs >> etat;
    if (etat.empty() || etat == "Z" || etat == "X") return std::nullopt;
    for (int numero = 4; numero <= 22; ++numero)
        if (!(champs >> champ)) return std::nullopt;
    return entier<unsigned long long>(champ);
}

std::optional<std::string> identiteProcessus(pid_t pid) {
    const auto debut = debutProcessus(pid);
    if (!debut) return std::nullopt;
    return std::to_string(pid) + ":" + std::to_string(*debut);
}

bool processusEnVie(std::string_view identite) {
    const auto deuxPoints = identite.find(':');
    if (deuxPoints == std::string_view::npos) return false;
    const auto pid = entier<pid_t>(identite.substr(0, deuxPoints));
    const auto debut = entier<unsigned long long>(identite.substr(deuxPoints + 1));
    if (!pid || !debut || *pid <= 0) return false;
    return debutProcessus(*pid) == *debut;
}

}  // namespace velmor::instance
