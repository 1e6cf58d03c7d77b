/*
 * Looks up embedded interface files by path and decompresses them on demand. The lookup returns a
 * pointer into the table's own entries, and each decompression gives the caller a fresh buffer.
 */
#include "table_fichiers.hpp"

#include <algorithm>

#include <brotli/decode.h>

namespace velmor {

const FichierEmbarque* AssetTable::trouver(std::string_view chemin) const {
    // The search relies on entries sorted by path; it may stop at the next greater path, hence the
    // equality test.
    auto it = std::lower_bound(m_fichiers.begin(), m_fichiers.end(), chemin,
                               [](const FichierEmbarque& f, std::string_view c) { return f.chemin < c; });
    if (it == m_fichiers.end() || it->chemin != chemin) return nullptr;
    return &*it;
}

std::expected<std::vector<std::uint8_t>, std::string> decompresser(const FichierEmbarque& fichier) {
    std::vector<std::uint8_t> sortie(fichier.taille);
    std::size_t taille = sortie.size();
    auto etat = BrotliDecoderDecompress(fichier.compresse.size(),
                                        reinterpret_cast<const std::uint8_t*>(fichier.compresse.data()), &taille,
                                        sortie.data());
    // Too much output fails in the decoder, too little fails the size test.
    if (etat != BROTLI_DECODER_RESULT_SUCCESS || taille != fichier.taille)
        return std::unexpected("embedded file " + std::string(fichier.chemin) + " is damaged");
    return sortie;
}

}  // namespace velmor
