#pragma once

#include <memory>

#include "canal/service_a_table.hpp"
#include "services/fs/portee.hpp"
#include "services/fs/remplacement.hpp"
#include "services/fs/verrous_du_lancement.hpp"

namespace velmor::fichiers {

// The file service "fs". "exists", "mkdir", "remove" and "stat" are quick and
// run on the UI thread; the others run as tasks. Every path goes through the
// ".." refusal, then the scope. Failures end with the system's description
// and " (os error N)".
class ServiceFichiers final : public ServiceATable {
public:
    // `verrous`, when given, learns of every write and removal of a lock file.
    explicit ServiceFichiers(std::shared_ptr<const Portee> portee, OperationsDisque& operations = operationsSysteme(),
                             std::shared_ptr<VerrousDuLancement> verrous = nullptr);

    std::string_view nom() const override { return "fs"; }

private:
    // The checked path of argument `cle`, or the failure text.
    std::expected<std::string, std::string> chemin(const Appel& appel, std::string_view cle) const;
    Resultat ecrire(const Appel& appel) const;
    Resultat copier(const Appel& appel) const;

    std::shared_ptr<const Portee> m_portee;
    OperationsDisque& m_operations;
    std::shared_ptr<VerrousDuLancement> m_verrous;
};

}  // namespace velmor::fichiers
