#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velmor {

// Z85 (ZeroMQ RFC 32): each group of four bytes, read big-endian, gives five
// characters, most significant first. `octets.size()` must be a multiple of 4.
// Thread: any
std::string encoderZ85(std::span<const std::uint8_t> octets);

// A new invoke key: 16 bytes from the system's random generator, as 20 Z85
// characters. Held in memory only. Throws std::runtime_error when the
// generator cannot be read. Thread: any
std::string nouvelleCleInvocation();

}  // namespace velmor
