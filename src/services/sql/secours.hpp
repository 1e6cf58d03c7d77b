#pragma once

#include <sys/types.h>

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "services/sql/garde_fichier.hpp"

struct sqlite3;

namespace velmor::sql {

struct DestinationSecours {
    std::string dossier;
    // Only on the data file's own device (a bare mount point left by a
    // vanished device is on another one).
    bool memeDevice = false;
};

// `pages`: the copy is read through (SQLite's quick check) before it is kept;
// for a file written over in place, whose handle may mix its own pages with
// the other content's.
enum class ControleCopie { aucun, pages };

// A plain file name: not empty, no "/", neither "." nor "..".
bool nomSecoursValide(const std::string& nom);

// Copies the database as `source` sees it (online backup) to `nom` in the
// first destination folder that can take it: into a temporary file beside,
// flushed, then renamed. A missing folder is created when its parent exists
// (on the device of `fichier`, the data file, for a same-device destination);
// the data file itself is never written over. Gives the path written; else
// the last failure's text, or `texteAucuneDestination` when no folder could
// be used. The temporary file never stays. Thread: `source`'s worker
std::expected<std::string, std::string> secourir(sqlite3* source, const std::vector<DestinationSecours>& destinations,
                                                 const std::string& nom, std::optional<IdentiteFichier> fichier,
                                                 ControleCopie controle = ControleCopie::aucun);

inline constexpr const char* texteAucuneDestination = "no destination folder can be written";
inline constexpr const char* texteCopieMelee =
    "the data file was written over in place: what the program held cannot be copied whole";
inline constexpr const char* texteSurLaBase = "the rescue copy would replace the open database file";

}  // namespace velmor::sql
