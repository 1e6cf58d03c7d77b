#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace velmor::fichiers {

// A path as a file command takes it: a "file://" address becomes its path;
// a ".." component is refused before anything else. The failure is the
// reason alone ("Unsafe PathBuf: …"), which the caller places. Thread: any
std::expected<std::string, std::string> lireChemin(std::string_view texte);

// "%XX" escapes decoded; a "%" not followed by two hex digits stays.
std::string decoderPourcents(std::string_view texte);

inline constexpr const char* texteCheminDangereux =
    "Unsafe PathBuf: cannot traverse directory, rewrite the path without the use of `../`";

}  // namespace velmor::fichiers
