#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor {

// One grant of a command: the execution context and the window patterns.
struct Octroi {
    bool local = true;
    std::vector<std::string> fenetres;  // wildcard patterns on the window label
    std::vector<std::string> vuesWeb;   // none in this application
};

// Full command name ("plugin:fs|read_dir") to its grants, in the resolved order.
using TablePermissions = std::vector<std::pair<std::string, std::vector<Octroi>>>;

// The file service's path scope; "$APPDATA" and "$APPCONFIG" name the
// per-user folders, "**" any number of path components.
struct PorteeFichiers {
    std::vector<std::string> autorises;
    std::vector<std::string> refuses;
};

// The resolved capability of the window "main". Thread: any
TablePermissions tablePermissions();
PorteeFichiers porteeFichiers();

// Grants of the table that no service answers, by group: the capability's
// format puts them there; `raison` says why each stays. Thread: any
struct OctroiSansService {
    std::string_view groupe;
    std::vector<std::string_view> commandes;
    std::string_view raison;
};
const std::vector<OctroiSansService>& octroisSansService();

// Whether `commande` may run for a page of window `fenetre`, local or not.
// Thread: any
bool commandeAutorisee(const TablePermissions& table, std::string_view commande, std::string_view fenetre, bool local);

// Wildcard match where "*" stands for any run of characters and "?" for one.
bool motifCorrespond(std::string_view motif, std::string_view texte);

}  // namespace velmor
