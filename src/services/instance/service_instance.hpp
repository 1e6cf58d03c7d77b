#pragma once

#include <string>

#include "canal/service_a_table.hpp"

namespace velmor::instance {

// The "instance" service: "current" gives {"poste", "processus"}, this boot
// of this computer's and this host process's identities, which the page
// writes into its lock; "alive" {processus} tells whether a process of this
// boot still runs. Quick, so it runs on the UI thread where the call arrives.
class ServiceInstance final : public ServiceATable {
public:
    // `poste`: this boot of this computer (see `identitePoste`).
    explicit ServiceInstance(std::string poste);

    std::string_view nom() const override { return "instance"; }

private:
    std::string m_poste, m_processus;
};

}  // namespace velmor::instance
