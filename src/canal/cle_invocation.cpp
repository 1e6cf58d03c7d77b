/*
 * Makes the invoke key by drawing random bytes from the kernel and writing them as Z85 text. The
 * encoder accepts whole 4-byte groups only, which the 16-byte key satisfies.
 */
#include "canal/cle_invocation.hpp"

#include <array>
#include <cerrno>
#include <stdexcept>

#include <sys/random.h>

namespace velmor {

namespace {
constexpr char alphabetZ85[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
}

std::string encoderZ85(std::span<const std::uint8_t> octets) {
    if (octets.size() % 4 != 0) throw std::invalid_argument("Z85 needs a multiple of 4 bytes");
    std::string sortie;
    sortie.reserve(octets.size() / 4 * 5);
    for (std::size_t i = 0; i < octets.size(); i += 4) {
        std::uint32_t valeur = (std::uint32_t{octets[i]} << 24) | (std::uint32_t{octets[i + 1]} << 16) |
                               (std::uint32_t{octets[i + 2]} << 8) | std::uint32_t{octets[i + 3]};
        char groupe[5];
        // Remainders come out least significant first, so the group is filled from its end. Five
        // digits always suffice since 85^5 exceeds 2^32; the value 86 gives "00011".
        for (int j = 4; j >= 0; --j) {
            groupe[j] = alphabetZ85[valeur % 85];
            valeur /= 85;
        }
        sortie.append(groupe, 5);
    }
    return sortie;
}

std::string nouvelleCleInvocation() {
    std::array<std::uint8_t, 16> octets{};
    std::size_t lus = 0;
    while (lus < octets.size()) {
        // `getrandom` may return fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from `lus` until the array is full.
        ssize_t n = getrandom(octets.data() + lus, octets.size() - lus, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the system random generator cannot be read");
        }
        lus += static_cast<std::size_t>(n);
    }
    return encoderZ85(octets);
}

}  // namespace velmor
