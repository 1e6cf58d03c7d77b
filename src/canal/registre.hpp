#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "canal/service.hpp"

namespace velmor {

// The services in their registration order; names are unique.
class Registre {
public:
    // Thread: UI, before the channel runs.
    void ajouter(std::unique_ptr<Service> service);
    // nullptr when no service has that name. Thread: any
    Service* trouver(std::string_view nom) const;
    // Names in registration order.
    std::vector<std::string_view> noms() const;
    // Tells every service that the application exits, in registration order.
    // Thread: UI
    void fermerTout();

private:
    std::vector<std::unique_ptr<Service>> m_services;
};

}  // namespace velmor
