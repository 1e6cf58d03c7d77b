#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <span>
#include <string>

namespace velmor::fichiers {

// The data-file locks that this run wrote with its own instance token. The
// page gives its lock back itself on an orderly close; when the page's
// process is gone for good, the host does it, so that the next start does
// not find the file held by a run that can no longer use it.
// Thread: any (writes run as tasks, removals on the UI thread).
class VerrousDuLancement {
public:
    // `jeton`: this run's instance token, as the page writes it.
    explicit VerrousDuLancement(std::string jeton) : m_jeton(std::move(jeton)) {}

    const std::string& jeton() const { return m_jeton; }

    // After `octets` were written whole at `chemin`: a lock file holding this
    // run's token is noted, any other write there forgets it.
    void noterEcriture(const std::string& chemin, std::span<const std::uint8_t> octets);
    // After `chemin` was removed.
    void noterSuppression(const std::string& chemin);

    // Removes each noted lock file that still holds this run's token (another
    // run may have forced the file open meanwhile and written its own).
    // Gives the number removed.
    int libererTout();

private:
    bool estLeNotre(std::string_view contenu) const;

    const std::string m_jeton;
    std::mutex m_verrou;
    std::set<std::string> m_chemins;
};

// The lock file's name ends with this, after the data file's own name.
inline constexpr std::string_view suffixeVerrou = ".verrou";

}  // namespace velmor::fichiers
