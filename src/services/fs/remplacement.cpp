/*
 * Replaces files through a temporary file and a rename, with a separate in-place rewrite for small
 * files on a full disk. The order is `commencer`, `ecrire` as often as needed, then `terminer`
 * once. The object owns the descriptor and the temporary file; -1 and an empty name mark them as
 * given up, and the destructor relies on those marks.
 */
#include "services/fs/remplacement.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmor::fichiers {

int OperationsDisque::creerTemporaire(char* modele) { return ::mkostemp(modele, O_CLOEXEC); }

ssize_t OperationsDisque::ecrire(int fd, const void* octets, std::size_t taille) { return ::write(fd, octets, taille); }

int OperationsDisque::synchroniser(int fd) { return ::fsync(fd); }

OperationsDisque& operationsSysteme() {
    // Created on first use and shared by all threads, which is possible because it holds no state.
    static OperationsDisque operations;
    return operations;
}

namespace {

// The process's umask without changing it (umask() would, for every thread).
mode_t masqueCreation() {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    // The value is octal, and `strtoul` skips the blank after the six characters of "Umask:".
    while (std::getline(statut, ligne))
        if (ligne.starts_with("Umask:")) return static_cast<mode_t>(std::strtoul(ligne.c_str() + 6, nullptr, 8));
    // Used when the line cannot be read; a new file then gets 0666 & ~022 = 0644.
    return 022;
}

struct Cible {
    std::string chemin, dossier;
};

// The file that the path really names: an existing one through its links,
// a new one in its folder's real place.
std::expected<Cible, int> cibleReelle(const std::string& chemin) {
    char tampon[PATH_MAX];
    // Working on the resolved path means the rename replaces the file behind a link and leaves the
    // link itself in place.
    if (::realpath(chemin.c_str(), tampon)) {
        std::string reel = tampon;
        const auto barre = reel.rfind('/');
        return Cible{reel, barre == 0 ? "/" : reel.substr(0, barre)};
    }
    // Only a missing file goes on as a new one; other failures, such as a folder that may not be
    // searched, are returned.
    if (errno != ENOENT) return std::unexpected(errno);
    const auto barre = chemin.rfind('/');
    // "a.txt" gives ".", "/a.txt" gives "/", and "/d/a.txt" gives "/d".
    const std::string dossier = barre == std::string::npos ? "." : barre == 0 ? "/" : chemin.substr(0, barre);
    const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    // A path that ends in "/" names no file to create.
    if (nom.empty()) return std::unexpected(EISDIR);
    if (!::realpath(dossier.c_str(), tampon)) return std::unexpected(errno);
    std::string reelDossier = tampon;
    return Cible{(reelDossier == "/" ? "" : reelDossier) + "/" + nom, reelDossier};
}

}  // namespace

std::expected<Remplacement, int> Remplacement::commencer(const std::string& chemin, OperationsDisque& operations,
                                                         std::optional<mode_t> mode) {
    auto cible = cibleReelle(chemin);
    if (!cible) return std::unexpected(cible.error());
    struct stat etat;
    if (::stat(cible->chemin.c_str(), &etat) == 0) {
        if (S_ISDIR(etat.st_mode)) return std::unexpected(EISDIR);
        // A mode given by the caller wins over the file's own.
        if (!mode) mode = etat.st_mode & 07777;
    }
    if (!mode) mode = 0666 & ~masqueCreation();
    // In the target's own folder because `rename` does not work across file systems. The call
    // below writes the real name over the X's in this string.
    std::string temporaire = (cible->dossier == "/" ? "" : cible->dossier) + "/.velmor-XXXXXX";
    const int fd = operations.creerTemporaire(temporaire.data());
    if (fd < 0) return std::unexpected(errno);
    return Remplacement(operations, fd, std::move(temporaire), std::move(cible->chemin), *mode);
}

Remplacement::Remplacement(OperationsDisque& operations, int fd, std::string temporaire, std::string cible, mode_t mode)
    : m_operations(&operations),
      m_fd(fd),
      m_temporaire(std::move(temporaire)),
      m_cible(std::move(cible)),
      m_mode(mode) {}

Remplacement::Remplacement(Remplacement&& autre) noexcept
    : m_operations(autre.m_operations),
      m_fd(autre.m_fd),
      m_temporaire(std::move(autre.m_temporaire)),
      m_cible(std::move(autre.m_cible)),
      m_mode(autre.m_mode) {
    // Without these marks the destructor of the moved-from object would close the descriptor and
    // delete the file that the new owner is using.
    autre.m_fd = -1;
    autre.m_temporaire.clear();
}

Remplacement::~Remplacement() {
    if (m_fd >= 0) ::close(m_fd);
    // After a successful `terminer` the name is empty and nothing is deleted; after a failed one
    // the temporary file goes here.
    if (!m_temporaire.empty()) ::unlink(m_temporaire.c_str());
}

namespace {

std::expected<void, int> ecrireTout(OperationsDisque& operations, int fd, std::span<const std::uint8_t> octets) {
    while (!octets.empty()) {
        const ssize_t n = operations.ecrire(fd, octets.data(), octets.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(errno);
        }
        // A write may take only part: if 60 of 100 bytes went, the next turn offers the remaining
        // 40.
        octets = octets.subspan(static_cast<std::size_t>(n));
    }
    return {};
}

// Beyond this a file is not rewritten in place: a cut there would lose more
// than a lock or a pointer.
constexpr std::size_t tailleMaxSurPlace = 64 * 1024;

}  // namespace

std::expected<void, int> Remplacement::ecrire(std::span<const std::uint8_t> octets) {
    return ecrireTout(*m_operations, m_fd, octets);
}

// The disk has no free block, or the user's quota is used up.
bool manqueDePlace(int erreur) { return erreur == ENOSPC || erreur == EDQUOT; }

std::expected<void, int> reecrireSurPlace(const std::string& cible, std::span<const std::uint8_t> octets,
                                          OperationsDisque& operations) {
    // Without O_CREAT a missing file is an error, and without O_TRUNC opening frees no block.
    const int fd = ::open(cible.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::unexpected(errno);
    // `errno` is read into the argument before `close` runs, so `close` cannot change the error
    // returned.
    auto fin = [fd](std::expected<void, int> r) {
        ::close(fd);
        return r;
    };
    struct stat etat;
    if (::fstat(fd, &etat) != 0) return fin(std::unexpected(errno));
    if (!S_ISREG(etat.st_mode)) return fin(std::unexpected(EISDIR));
    // The bytes go over the old ones first and the end is cut after, so the
    // blocks the file holds are reused and none is freed in between.
    const auto alloue = static_cast<std::size_t>(etat.st_blocks) * 512;
    // `st_blocks` counts units of 512 bytes: with 8 of them, up to 4096 bytes fit and 5000 give
    // ENOSPC.
    if (octets.size() > tailleMaxSurPlace || octets.size() > alloue) return fin(std::unexpected(ENOSPC));
    if (auto r = ecrireTout(operations, fd, octets); !r) return fin(r);
    // Cuts what is left of longer old content: 60 bytes written over 100 leave 40 to remove.
    if (::ftruncate(fd, static_cast<off_t>(octets.size())) != 0 || operations.synchroniser(fd) != 0)
        return fin(std::unexpected(errno));
    return fin({});
}

std::expected<void, int> Remplacement::terminer() {
    // `mkostemp` creates the file for its owner alone, so the mode is set here, and before the
    // flush. The flush must precede the rename, or the target's name could lead to bytes that
    // never reached the disk.
    if (::fchmod(m_fd, m_mode) != 0 || m_operations->synchroniser(m_fd) != 0) return std::unexpected(errno);
    // Given up before `close`, so the destructor does not close the same number again if this one
    // reports a failure.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) return std::unexpected(errno);
    if (::rename(m_temporaire.c_str(), m_cible.c_str()) != 0) return std::unexpected(errno);
    // The temporary name no longer exists, so the destructor must not try to remove it.
    m_temporaire.clear();
    // The new name itself reaches the disk with its folder.
    const auto barre = m_cible.rfind('/');
    const std::string dossier = barre == 0 ? "/" : m_cible.substr(0, barre);
    // The target is already replaced at this point, so a failure to open or flush the folder is
    // not reported.
    if (const int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return {};
}

}  // namespace velmor::fichiers
