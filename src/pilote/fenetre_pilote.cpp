#include "pilote/fenetre_pilote.hpp"

#include "canal/arguments.hpp"

namespace velmor::pilote {

bool FenetrePilote::demanderFermeture() {
    if (m_detruite) return true;
    const auto ecouteurs = m_ecouteurs.pour(gtk::evenementFermeture, "main");
    for (const auto& e : ecouteurs)
        m_emettre(e.rappel, Json{{"event", gtk::evenementFermeture}, {"id", e.id}, {"payload", nullptr}});
    if (ecouteurs.empty()) detruire();
    return m_detruite;
}

void FenetrePilote::detruire() {
    m_detruite = true;
    m_ecouteurs.vider();
}

namespace {

class ServiceEvenements final : public Service {
public:
    explicit ServiceEvenements(FenetrePilote& fenetre) : m_fenetre(fenetre) {}
    std::string_view nom() const override { return "event"; }
    Execution execution(std::string_view) const override { return Execution::immediate; }

    void appeler(Appel appel, Repondre repondre) override {
        if (m_fenetre.detruite()) return repondre(std::unexpected(std::string("the window is not open")));
        if (appel.commande == "unlisten") {
            auto id = arguments::nombre(appel, "eventId");
            if (!id) return repondre(std::unexpected(id.error()));
            m_fenetre.ecouteurs().retirer(static_cast<std::int64_t>(*id));
            return repondre(Json(nullptr));
        }
        if (appel.commande != "listen") return repondre(std::unexpected("command " + appel.commande + " not found"));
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
        repondre(Json(m_fenetre.ecouteurs().ajouter(*evenement, label, static_cast<std::int64_t>(*rappel))));
    }

private:
    FenetrePilote& m_fenetre;
};

class ServiceFenetre final : public Service {
public:
    explicit ServiceFenetre(FenetrePilote& fenetre) : m_fenetre(fenetre) {}
    std::string_view nom() const override { return "window"; }
    Execution execution(std::string_view) const override { return Execution::immediate; }

    void appeler(Appel appel, Repondre repondre) override {
        if (appel.commande != "destroy")
            return repondre(std::unexpected("command " + appel.commande + " not found"));
        auto label = arguments::texte(appel, "label");
        if (!label) return repondre(std::unexpected(label.error()));
        if (*label != "main" || m_fenetre.detruite())
            return repondre(std::unexpected("window not found: " + *label));
        repondre(Json(nullptr));
        m_fenetre.detruire();
    }

private:
    FenetrePilote& m_fenetre;
};

}  // namespace

std::unique_ptr<Service> creerServiceEvenements(FenetrePilote& fenetre) {
    return std::make_unique<ServiceEvenements>(fenetre);
}

std::unique_ptr<Service> creerServiceFenetre(FenetrePilote& fenetre) {
    return std::make_unique<ServiceFenetre>(fenetre);
}

}  // namespace velmor::pilote
