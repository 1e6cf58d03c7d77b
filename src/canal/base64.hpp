#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {

// Standard alphabet with padding. Thread: any
std::string encoderBase64(std::span<const std::uint8_t> octets);
// nullopt on a character outside the alphabet or a bad length.
std::optional<std::vector<std::uint8_t>> decoderBase64(std::string_view texte);

}  // namespace velmor
