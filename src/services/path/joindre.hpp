#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::chemins {

// "join": a "/" after each part that lacks one, the whole normalised: the
// root kept, "." dropped, ".." taking away the part before it, "//" folded,
// no final "/"; an absolute part in the middle does not restart the path;
// nothing left gives ".". Empty parts add nothing. Thread: any
std::string joindre(const std::vector<std::string>& parties);

// "dirname": the path without its last component ("/d/velmor.db" → "/d",
// "/velmor.db" → "/", "velmor.db" → ""); "/" and "" have no parent.
// Thread: any
std::expected<std::string, std::string> parent(std::string_view chemin);

// The non-empty parts between "/" separators. Thread: any
std::vector<std::string_view> composants(std::string_view chemin);

inline constexpr const char* texteSansParent = "path does not have a parent";

}  // namespace velmor::chemins
