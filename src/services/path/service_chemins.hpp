#pragma once

#include "canal/service_a_table.hpp"

namespace velmor::chemins {

// The built-in "path" service: "resolve_directory" (code 14 only), "join"
// and "dirname". Quick, so it runs on the UI thread where the call arrives.
class ServiceChemins final : public ServiceATable {
public:
    // `dossierApplication`: the application data folder, not created here.
    explicit ServiceChemins(std::string dossierApplication);

    std::string_view nom() const override { return "path"; }

private:
    Resultat resoudreDossier(const Appel& appel) const;

    std::string m_dossierApplication;
};

inline constexpr int codeAppData = 14;

}  // namespace velmor::chemins
