#pragma once

#include <expected>
#include <string>

#include "contexte.hpp"

namespace velmor::gtk {

// A new random instance token (a UUID), for this run's locks. Thread: any
std::string nouveauJetonInstance();

// Sets what the web engine's processes inherit from this one's environment.
// Thread: the main thread, before any other starts
void reglerMoteurWeb();

// Names the program after `contexte`, then opens the display with GTK's
// own arguments only (`programme` is argv[0]); numbers keep the point
// whatever the user's locale. The failure text names the display.
// Thread: UI (the main thread, before any window)
std::expected<void, std::string> initialiserGtk(const AppContext& contexte, char* programme);

}  // namespace velmor::gtk
