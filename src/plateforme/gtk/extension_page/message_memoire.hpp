#pragma once

namespace velmor::gtk {

// The window's word to the page's process: give back the freed heap now.
inline constexpr const char* messageRendreMemoire = "velmor.rendre-memoire";

// The module WebKit loads into the page's process, and where the window
// finds it: beside the program in the build tree, under lib/ once installed.
inline constexpr const char* moduleExtensionPage = "velmor_page.so";
inline constexpr const char* dossierExtensionConstruit = "velmor-page";
inline constexpr const char* dossierExtensionInstalle = "../lib/velmor";

}  // namespace velmor::gtk
