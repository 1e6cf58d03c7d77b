/*
 * Serves the page's calls to listen to window events, stop listening and destroy the window. Both
 * services look the window up in the slot at each call and keep no pointer to it, so they follow a
 * window that is made later or goes away. The listeners themselves live in the window's
 * `Ecouteurs`. The slot is held by reference and must outlive both services.
 */
#include "canal/arguments.hpp"
#include "canal/erreurs.hpp"
#include "canal/service_a_table.hpp"
#include "services/fenetre/fenetre_hote.hpp"

namespace velmor {

namespace {

const std::string texteFermee = "the window is not open";

class ServiceEvenements final : public ServiceATable {
public:
    explicit ServiceEvenements(const EmplacementFenetre& emplacement) : m_emplacement(emplacement) {
        declarer({
            {"listen", Execution::immediate, [this](Appel& a, Repondre& r) { r(ecouter(a)); }},
            {"unlisten", Execution::immediate, [this](Appel& a, Repondre& r) { r(nePlusEcouter(a)); }},
        });
    }
    std::string_view nom() const override { return "event"; }

private:
    // Gives null both for an empty slot and for a window that is no longer open, so callers need a
    // single test.
    FenetreHote* ouverte() const {
        FenetreHote* f = m_emplacement.fenetre();
        return f && f->ouverte() ? f : nullptr;
    }

    // Nothing is recorded until the window, event, target and handler have all passed their
    // checks. The reply is the new listener's id, which "unlisten" expects back as "eventId".
    Resultat ecouter(const Appel& appel) const {
        FenetreHote* fenetre = ouverte();
        if (!fenetre) return erreur(texteFermee);
        auto evenement = arguments::texte(appel, "event");
        if (!evenement) return erreur(evenement.error());
        auto cible = arguments::objet(appel, "target");
        if (!cible) return erreur(cible.error());
        auto rappel = arguments::nombre(appel, "handler");
        if (!rappel) return erreur(rappel.error());
        const auto label = cible->value("label", std::string());
        // A missing "kind" or "label" reads as an empty string, so it is refused by the same test
        // as a wrong one.
        if (cible->value("kind", std::string()) != "Window" || label.empty())
            return erreur(arguments::invalide(appel.commande, "target", "expected a window target with a label"));
        return Json(fenetre->ecouteurs().ajouter(*evenement, label, static_cast<std::int64_t>(*rappel)));
    }

    Resultat nePlusEcouter(const Appel& appel) const {
        FenetreHote* fenetre = ouverte();
        if (!fenetre) return erreur(texteFermee);
        auto id = arguments::nombre(appel, "eventId");
        if (!id) return erreur(id.error());
        // Removing an id that is not in the list does nothing, and the reply is still null.
        fenetre->ecouteurs().retirer(static_cast<std::int64_t>(*id));
        return Json(nullptr);
    }

    // Const: the service reads the slot but cannot fill or empty it.
    const EmplacementFenetre& m_emplacement;
};

class ServiceFenetre final : public ServiceATable {
public:
    explicit ServiceFenetre(const EmplacementFenetre& emplacement) : m_emplacement(emplacement) {
        declarer({{"destroy", Execution::immediate, [this](Appel& a, Repondre& r) { detruire(a, r); }}});
    }
    std::string_view nom() const override { return "window"; }

private:
    void detruire(const Appel& appel, Repondre& repondre) {
        auto label = arguments::texte(appel, "label");
        if (!label) return repondre(erreur(label.error()));
        FenetreHote* fenetre = m_emplacement.fenetre();
        // Another label, an empty slot and a closed window share one message: the label "aide"
        // gives "window not found: aide".
        if (*label != "main" || !fenetre || !fenetre->ouverte()) return repondre(erreur("window not found: " + *label));
        // The reply leaves first; the window goes on the next turn of the loop.
        repondre(Json(nullptr));
        fenetre->detruireBientot();
    }

    const EmplacementFenetre& m_emplacement;
};

}  // namespace

std::unique_ptr<Service> creerServiceEvenements(const EmplacementFenetre& emplacement) {
    return std::make_unique<ServiceEvenements>(emplacement);
}

std::unique_ptr<Service> creerServiceFenetre(const EmplacementFenetre& emplacement) {
    return std::make_unique<ServiceFenetre>(emplacement);
}

}  // namespace velmor
