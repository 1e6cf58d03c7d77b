#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "canal/service.hpp"

namespace velmor {

// One command of a service: its short name, where it runs, what it does.
struct Commande {
    std::string_view nom;
    Execution execution;
    std::function<void(Appel&, Repondre&)> traiter;
};

// A service whose commands are declared once, in a table: dispatch and the
// "not found" answer come from it. An unknown command is answered on the
// spot, with nothing to run.
class ServiceATable : public Service {
public:
    Execution execution(std::string_view commande) const final;
    std::vector<std::string_view> commandes() const final;
    void appeler(Appel appel, Repondre repondre) final;

protected:
    // Called once, from the derived constructor (the handlers may hold `this`).
    void declarer(std::vector<Commande> commandes) { m_commandes = std::move(commandes); }

private:
    const Commande* trouver(std::string_view nom) const;

    std::vector<Commande> m_commandes;
};

}  // namespace velmor
