#include "canal/arguments.hpp"
#include "services/fenetre/fenetre_hote.hpp"

namespace velmor {

namespace {

const std::string texteFermee = "the window is not open";

class ServiceEvenements final : public Service {
public:
    explicit ServiceEvenements(FenetreHote* const& fenetre) : m_fenetre(fenetre) {}
    std::string_view nom() const override { return "event"; }
    Execution execution(std::string_view) const override { return Execution::immediate; }

    void appeler(Appel appel, Repondre repondre) override {
        if (!m_fenetre || !m_fenetre->ouverte()) return repondre(std::unexpected(texteFermee));
        if (appel.commande == "listen") return ecouter(appel, repondre);
        if (appel.commande == "unlisten") {
            auto id = arguments::nombre(appel, "eventId");
            if (!id) return repondre(std::unexpected(id.error()));
            m_fenetre->ecouteurs().retirer(static_cast<std::int64_t>(*id));
            return repondre(Json(nullptr));
        }
        repondre(std::unexpected("command " + appel.commande + " not found"));
    }

private:
    void ecouter(const Appel& appel, Repondre& repondre) {
        auto evenement = arguments::texte(appel, "event");
        if (!evenement) return repondre(std::unexpected(evenement.error()));
        auto cible = arguments::objet(appel, "target");
        if (!cible) return repondre(std::unexpected(cible.error()));
        auto rappel = arguments::nombre(appel, "handler");
        if (!rappel) return repondre(std::unexpected(rappel.error()));
        const auto label = cible->value("label", std::string());
        if (cible->value("kind", std::string()) != "Window" || label.empty())
            return repondre(std::unexpected(
                arguments::invalide(appel.commande, "target", "expected a window target with a label")));
        repondre(Json(m_fenetre->ecouteurs().ajouter(*evenement, label, static_cast<std::int64_t>(*rappel))));
    }

    FenetreHote* const& m_fenetre;
};

class ServiceFenetre final : public Service {
public:
    explicit ServiceFenetre(FenetreHote* const& fenetre) : m_fenetre(fenetre) {}
    std::string_view nom() const override { return "window"; }
    Execution execution(std::string_view) const override { return Execution::immediate; }

    void appeler(Appel appel, Repondre repondre) override {
        if (appel.commande != "destroy")
            return repondre(std::unexpected("command " + appel.commande + " not found"));
        auto label = arguments::texte(appel, "label");
        if (!label) return repondre(std::unexpected(label.error()));
        if (*label != "main" || !m_fenetre || !m_fenetre->ouverte())
            return repondre(std::unexpected("window not found: " + *label));
        // The reply leaves first; the window goes on the next turn of the loop.
        repondre(Json(nullptr));
        m_fenetre->detruireBientot();
    }

private:
    FenetreHote* const& m_fenetre;
};

}  // namespace

std::unique_ptr<Service> creerServiceEvenements(FenetreHote* const& fenetre) {
    return std::make_unique<ServiceEvenements>(fenetre);
}

std::unique_ptr<Service> creerServiceFenetre(FenetreHote* const& fenetre) {
    return std::make_unique<ServiceFenetre>(fenetre);
}

}  // namespace velmor
