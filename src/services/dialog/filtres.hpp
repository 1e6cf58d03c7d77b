#pragma once

#include <expected>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/dialog/presentateur.hpp"

namespace velmor::dialogues {

// "*." + the extension, each letter matching either case ("pdf" →
// "*.[pP][dD][fF]"), as GTK's patterns are case-sensitive. Thread: any
std::string motifExtension(const std::string& extension);

// The page's `filters` list as the dialog shows it; none gives the one
// "All Files" entry matching everything. Fails with the reason when the list
// is not one of {name, extensions}.
std::expected<std::vector<FiltreDialogue>, std::string> lireFiltres(const nlohmann::ordered_json* filtres);

// `defaultPath` into the folder to open and the name to propose: a bare
// name has no folder; a path with one gives both (no name after a final "/").
void placerCheminParDefaut(const std::string& cheminParDefaut, DemandeDialogue& demande);

// The path to save: a base name typed without "." gets "." and the first
// extension of the first filter. Thread: any
std::string avecExtension(const std::string& chemin, const std::vector<FiltreDialogue>& filtres);

inline constexpr const char* nomTousFichiers = "All Files";

}  // namespace velmor::dialogues
