#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "services/sql/pool.hpp"
#include "services/sql/secours.hpp"

namespace velmor::sql {

// Where the host itself saves what a changed file's pool holds, when nothing
// else asked for it first (a page that died, was reloaded or opens the same
// path again): the backups folder beside the file, then beside it, both on
// the file's own device; else the application's folder.
std::vector<DestinationSecours> destinationsParDefaut(const std::string& chemin, const std::string& dossierApplication);

// "secours-velmor-YYYY-MM-DD-HHMMSS.db", in UTC, as the page names its own.
std::string nomSecoursParDefaut();

// What a failed rescue means for the close asked for.
enum class SiSecoursRate { fermer, garderOuvert };

// The one way a pool closes: once its file changed under it (seen now if it
// was not yet), what the pool holds is saved as a rescue copy first, unless
// one was made already; then the pool closes, and the log of a file written
// over in place is removed unread, since replayed it would spoil the other
// content. Gives that rescue copy's path (nothing when the file did not
// change), or the copy's failure: with `garderOuvert` the pool then stays
// open, with `fermer` it closes all the same. Thread: any but a connection's
// worker
std::expected<std::optional<std::string>, std::string> fermerApresSecours(Pool& pool,
                                                                          const std::string& dossierApplication,
                                                                          Interrompre interrompre,
                                                                          SiSecoursRate siRate);

inline constexpr const char* texteSecoursAvantFermeture =
    "the data file changed under the program and the rescue copy of what it held could not be made: ";

}  // namespace velmor::sql
