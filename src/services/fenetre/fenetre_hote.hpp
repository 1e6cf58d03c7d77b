#pragma once

#include <memory>

#include "canal/service.hpp"
#include "services/fenetre/ecouteurs.hpp"

namespace velmor {

// The window "main" as the built-in "event" and "window" services see it:
// the real GTK window, or the test driver's stand-in. Thread: UI
class FenetreHote {
public:
    virtual ~FenetreHote() = default;
    virtual bool ouverte() const = 0;
    virtual Ecouteurs& ecouteurs() = 0;
    // Destroys the window once the replies already given have left.
    virtual void detruireBientot() = 0;
};

// The built-in "event" (listen, unlisten) and "window" (destroy) services.
// They run on the UI thread where the call arrives. `fenetre` is the slot
// that holds the window once it exists (null before and after).
std::unique_ptr<Service> creerServiceEvenements(FenetreHote* const& fenetre);
std::unique_ptr<Service> creerServiceFenetre(FenetreHote* const& fenetre);

}  // namespace velmor
