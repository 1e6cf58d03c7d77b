#pragma once

#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "permissions.hpp"

namespace velmor::fichiers {

// The file scope that the file and dialog services share: the manifest's
// patterns ("$APPDATA" and "$APPCONFIG" replaced by their folders, "**" for
// any number of components, dot components included, "*" and "?" within
// one, letter case kept) and the files chosen in a dialog.
class Portee {
public:
    Portee(const PorteeFichiers& motifs, const std::string& dossierAppData, const std::string& dossierAppConfig);

    // Whether `chemin` (absolute) is allowed. An existing path is compared
    // in its canonical form, links resolved. Thread: any
    bool autorise(const std::string& chemin) const;
    // A path chosen in a dialog. Thread: any
    void autoriserFichier(const std::string& chemin);

private:
    struct Composant {
        std::string texte;
        bool litteral;  // from a folder variable: no wildcard in it
    };
    using Motif = std::vector<Composant>;

    bool correspond(const std::string& chemin) const;
    static Motif compiler(const std::string& motif, const std::string& appData, const std::string& appConfig);

    std::vector<Motif> m_autorises, m_refuses;
    mutable std::mutex m_verrou;
    std::set<std::string> m_fichiers;
};

}  // namespace velmor::fichiers
