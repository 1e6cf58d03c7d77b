#include "services/services.hpp"

namespace velmor {

namespace {

// Answers every command with a failure until the service is written.
class ServiceAbsent final : public Service {
public:
    explicit ServiceAbsent(std::string nom) : m_nom(std::move(nom)) {}
    std::string_view nom() const override { return m_nom; }
    void appeler(Appel appel, Repondre repondre) override {
        repondre(std::unexpected("command " + appel.commande + " not found"));
    }

private:
    std::string m_nom;
};

}  // namespace

ServicesHote creerServices(const DependancesServices&) {
    return {std::make_unique<ServiceAbsent>("sql"), std::make_unique<ServiceAbsent>("dialog"),
            std::make_unique<ServiceAbsent>("fs"), std::make_unique<ServiceAbsent>("path")};
}

}  // namespace velmor
