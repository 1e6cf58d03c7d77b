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

// Where the window "main" is while it exists. The services are registered
// before the window is made, so they hold the slot, which the platform fills
// once the window is made and empties when it goes. Thread: UI
class EmplacementFenetre {
public:
    FenetreHote* fenetre() const { return m_fenetre; }
    void occuper(FenetreHote& fenetre) { m_fenetre = &fenetre; }
    void vider() { m_fenetre = nullptr; }

private:
    FenetreHote* m_fenetre = nullptr;
};

// The built-in "event" (listen, unlisten) and "window" (destroy) services.
// They run on the UI thread where the call arrives.
std::unique_ptr<Service> creerServiceEvenements(const EmplacementFenetre& emplacement);
std::unique_ptr<Service> creerServiceFenetre(const EmplacementFenetre& emplacement);

}  // namespace velmor
