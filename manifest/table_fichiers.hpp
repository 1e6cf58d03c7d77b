#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {

// One embedded interface file: its path ("/assets/…"), its bytes compressed
// with brotli, its size once decompressed and its content type.
struct FichierEmbarque {
    std::string_view chemin;
    std::string_view compresse;
    std::size_t taille;
    std::string_view typeContenu;
};

// The interface's build output, compiled in; entries sorted by path.
class AssetTable {
public:
    explicit AssetTable(std::span<const FichierEmbarque> fichiers) : m_fichiers(fichiers) {}

    // The entry stored under exactly `chemin`, or nullptr. Thread: any
    const FichierEmbarque* trouver(std::string_view chemin) const;
    std::span<const FichierEmbarque> fichiers() const { return m_fichiers; }

private:
    std::span<const FichierEmbarque> m_fichiers;
};

// Decompresses `fichier`; fails when the stored bytes are damaged or do not
// give `taille` bytes. Thread: any
std::expected<std::vector<std::uint8_t>, std::string> decompresser(const FichierEmbarque& fichier);

// The table generated from the interface build at build time.
const AssetTable& tableFichiersEmbarques();

}  // namespace velmor
