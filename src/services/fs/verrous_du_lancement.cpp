/*
 * Keeps a set of lock file paths in step with the writes and removals reported to it, and deletes
 * those files on demand. The set only says where to look: each file's content is read again before
 * it is removed. One mutex guards the set; the token is constant and needs none.
 */
#include "services/fs/verrous_du_lancement.hpp"

#include <fstream>
#include <iterator>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace velmor::fichiers {

bool VerrousDuLancement::estLeNotre(std::string_view contenu) const {
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so counts as not ours.
    const auto objet = nlohmann::json::parse(contenu, nullptr, false);
    if (!objet.is_object()) return false;
    const auto jeton = objet.find("jeton");
    return jeton != objet.end() && jeton->is_string() && jeton->get<std::string>() == m_jeton;
}

void VerrousDuLancement::noterEcriture(const std::string& chemin, std::span<const std::uint8_t> octets) {
    if (!chemin.ends_with(suffixeVerrou)) return;
    const bool notre = estLeNotre(std::string_view(reinterpret_cast<const char*>(octets.data()), octets.size()));
    std::lock_guard garde(m_verrou);
    if (notre)
        m_chemins.insert(chemin);
    else
        m_chemins.erase(chemin);
}

void VerrousDuLancement::noterSuppression(const std::string& chemin) {
    std::lock_guard garde(m_verrou);
    m_chemins.erase(chemin);
}

int VerrousDuLancement::libererTout() {
    std::lock_guard garde(m_verrou);
    int liberes = 0;
    for (const auto& chemin : m_chemins) {
        std::ifstream fichier(chemin, std::ios::binary);
        if (!fichier) continue;
        const std::string contenu{std::istreambuf_iterator<char>(fichier), {}};
        if (estLeNotre(contenu) && ::unlink(chemin.c_str()) == 0) ++liberes;
    }
    // Emptied even where a file could not be removed, so a second call gives 0 unless new locks
    // were noted.
    m_chemins.clear();
    return liberes;
}

}  // namespace velmor::fichiers
