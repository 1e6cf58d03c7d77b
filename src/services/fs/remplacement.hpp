#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>

#include <sys/types.h>

namespace velmor::fichiers {

// The two system calls that a replacement may see fail mid-way; tests put a
// failing one in their place.
class OperationsDisque {
public:
    virtual ~OperationsDisque() = default;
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

}  // namespace velmor::fichiers
