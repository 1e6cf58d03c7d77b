#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>

#include <sys/types.h>

namespace velmor::fichiers {

// The system calls that a replacement may see fail mid-way; tests put a
// failing one in their place.
class OperationsDisque {
public:
    virtual ~OperationsDisque() = default;
    // mkostemp of `modele` (its final XXXXXX replaced): a descriptor, or -1 and errno.
    virtual int creerTemporaire(char* modele);
    virtual ssize_t ecrire(int fd, const void* octets, std::size_t taille);
    virtual int synchroniser(int fd);
};
OperationsDisque& operationsSysteme();

// Replaces a file whole or not at all: the bytes go into a temporary file in
// the target's real folder (links resolved), which is flushed to disk, given
// the mode, and renamed over the target. Until `terminer` succeeds the target
// is as it was; a replacement dropped before removes its temporary file.
// Failures give errno. Thread: any
class Remplacement {
public:
    // `mode`: by default the target's own, or the creation mode for a new
    // file. Fails when the folder is missing, refuses a new file, or the
    // target is a folder.
    static std::expected<Remplacement, int> commencer(const std::string& cible, OperationsDisque& operations,
                                                      std::optional<mode_t> mode = std::nullopt);
    Remplacement(Remplacement&& autre) noexcept;
    Remplacement& operator=(Remplacement&&) = delete;
    ~Remplacement();

    std::expected<void, int> ecrire(std::span<const std::uint8_t> octets);
    std::expected<void, int> terminer();

private:
    Remplacement(OperationsDisque& operations, int fd, std::string temporaire, std::string cible, mode_t mode);

    OperationsDisque* m_operations;
    int m_fd;
    std::string m_temporaire, m_cible;
    mode_t m_mode;
};

// Where a replacement failed for lack of space: rewrites the existing file
// `cible` in place when `octets` fit in the blocks it already holds, so no
// free block is needed (a lock file keeps beating on a full disk). Not
// atomic: only for small files. Gives errno; nothing is written when the file
// is missing, not a regular file, or too large for its blocks. Thread: any
std::expected<void, int> reecrireSurPlace(const std::string& cible, std::span<const std::uint8_t> octets,
                                          OperationsDisque& operations);

// A failure that a rewrite in place may get round.
bool manqueDePlace(int erreur);

}  // namespace velmor::fichiers
