#pragma once

#include <cstdint>
#include <vector>

namespace velmor {

inline constexpr int coteIcone = 256;

// The application's icon as raw RGBA, rows from the top, 256 × 256: an
// off-white square crossed by a yellow band sloping down to the right, with a
// heavy near-black "V" over it. Three opaque colours, no anti-aliasing.
// Thread: any
std::vector<std::uint8_t> dessinerIcone();

}  // namespace velmor
