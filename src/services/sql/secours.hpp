#pragma once

#include <sys/types.h>

#include <expected>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace velmor::sql {

struct DestinationSecours {
    std::string dossier;
    // Only on the data file's own device (a bare mount point left by a
    // vanished device is on another one).
    bool memeDevice = false;
};

// A plain file name: not empty, no "/", neither "." nor "..".
bool nomSecoursValide(const std::string& nom);

// Copies the database as `source` sees it (online backup) to `nom` in the
// first destination folder that can take it: into a temporary file beside,
// flushed, then renamed. A missing folder is created when its parent exists
// (on `device` for a same-device destination). Gives the path written; else
// the last failure's text, or `texteAucuneDestination` when no folder could
// be used. The temporary file never stays. Thread: `source`'s worker
std::expected<std::string, std::string> secourir(sqlite3* source, const std::vector<DestinationSecours>& destinations,
                                                 const std::string& nom, std::optional<dev_t> device);

inline constexpr const char* texteAucuneDestination = "no destination folder can be written";

}  // namespace velmor::sql
