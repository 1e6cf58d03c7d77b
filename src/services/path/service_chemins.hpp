#pragma once

#include "canal/service.hpp"

namespace velmor::chemins {

// The built-in "path" service: "resolve_directory" (code 14 only), "join"
// and "dirname". Quick, so it runs on the UI thread where the call arrives.
class ServiceChemins final : public Service {
public:
    // `dossierApplication`: the application data folder, not created here.
    explicit ServiceChemins(std::string dossierApplication) : m_dossierApplication(std::move(dossierApplication)) {}

    std::string_view nom() const override { return "path"; }
    Execution execution(std::string_view) const override { return Execution::immediate; }
    void appeler(Appel appel, Repondre repondre) override;

private:
    std::string m_dossierApplication;
};

inline constexpr int codeAppData = 14;

}  // namespace velmor::chemins
