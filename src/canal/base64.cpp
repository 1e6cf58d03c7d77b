/*
 * Converts between bytes and base64 text, three bytes to four characters. Both directions gather a
 * group into one 24-bit number, first byte or character highest, then cut it into the other side's
 * units. The decoder's lookup table is derived from the encoder's alphabet, so the two cannot
 * disagree.
 */
#include "canal/base64.hpp"

#include <array>

namespace velmor {

namespace {
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time: each alphabet character maps to its 6-bit value and every other byte, '='
// included, to -1.
constexpr std::array<int, 256> inverse() {
    std::array<int, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
    return t;
}
constexpr auto tableInverse = inverse();
}  // namespace

std::string encoderBase64(std::span<const std::uint8_t> octets) {
    std::string s;
    // Exact size, rounded up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    s.reserve((octets.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= octets.size(); i += 3) {
        const std::uint32_t v = (octets[i] << 16) | (octets[i + 1] << 8) | octets[i + 2];
        s += alphabet[v >> 18];
        s += alphabet[(v >> 12) & 63];
        s += alphabet[(v >> 6) & 63];
        s += alphabet[v & 63];
    }
    const std::size_t reste = octets.size() - i;
    if (reste == 1) {
        // One byte left fills two characters: 0x4D becomes 0x4D0000, whose top 6-bit values are 19
        // and 16, giving "TQ==".
        const std::uint32_t v = octets[i] << 16;
        s += alphabet[v >> 18];
        s += alphabet[(v >> 12) & 63];
        s += "==";
    } else if (reste == 2) {
        const std::uint32_t v = (octets[i] << 16) | (octets[i + 1] << 8);
        s += alphabet[v >> 18];
        s += alphabet[(v >> 12) & 63];
        s += alphabet[(v >> 6) & 63];
        s += '=';
    }
    return s;
}

std::optional<std::vector<std::uint8_t>> decoderBase64(std::string_view texte) {
    if (texte.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> sortie;
    sortie.reserve(texte.size() / 4 * 3);
    for (std::size_t i = 0; i < texte.size(); i += 4) {
        int v[4];
        int bourrage = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = texte[i + j];
            // Padding counts only in the last two places of the last group; elsewhere '=' falls
            // through to the table and is refused.
            if (c == '=' && i + 4 == texte.size() && j >= 2) {
                v[j] = 0;
                ++bourrage;
                continue;
            }
            // Refuses a character after padding, as in "TQ=A".
            if (bourrage) return std::nullopt;
            v[j] = tableInverse[static_cast<unsigned char>(c)];
            if (v[j] < 0) return std::nullopt;
        }
        const std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        sortie.push_back(static_cast<std::uint8_t>(n >> 16));
        // Each '=' takes one byte off the group: "TQ==" yields only 0x4D.
        if (bourrage < 2) sortie.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
        if (bourrage < 1) sortie.push_back(static_cast<std::uint8_t>(n & 0xFF));
    }
    return sortie;
}

}  // namespace velmor
