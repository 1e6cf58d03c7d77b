#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "permissions.hpp"
#include "table_fichiers.hpp"

namespace velmor {

struct VersionSemantique {
    unsigned majeur = 0, mineur = 0, correctif = 0;
    friend bool operator==(const VersionSemantique&, const VersionSemantique&) = default;
};

// One window of the window list. Sizes are logical pixels.
struct ConfigurationFenetre {
    std::string label, titre, url;
    double largeur = 0, hauteur = 0, largeurMin = 0, hauteurMin = 0;
    bool redimensionnable = true;
};

struct AppContext {
    std::string applicationName;
    std::string applicationVersion;
    VersionSemantique version;
    std::string applicationIdentifier;
    std::vector<ConfigurationFenetre> fenetres;
    std::string contentSecurityPolicy;
    std::vector<std::uint8_t> defaultWindowIcon;  // 256 × 256 RGBA
    const AssetTable* assets = nullptr;
    TablePermissions permissions;
    PorteeFichiers fileScope;
};

// Builds the whole context from compiled-in constants; reads nothing.
// Thread: any (run on the start-up thread with a large stack)
AppContext makeAppContext();

// "0.1.0" → {0, 1, 0}; nullopt when the text is not three dot-separated
// numbers. Thread: any
std::optional<VersionSemantique> lireVersion(const std::string& texte);

}  // namespace velmor
