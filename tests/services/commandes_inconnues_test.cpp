#include <gtest/gtest.h>

#include <future>
#include <optional>

#include "canal/registre.hpp"
#include "permissions.hpp"
#include "services/dialog/presentateur_file.hpp"
#include "services/fenetre/fenetre_hote.hpp"
#include "services/services.hpp"

namespace velmor {

namespace {

// The program's services, registered as the program does it.
class CommandesInconnues : public ::testing::Test {
protected:
    void SetUp() override {
        auto dependances = dependancesDuProgramme(presentateur);
        dependances.dossierDonneesUtilisateur = ::testing::TempDir();
        dependances.dossierConfigurationUtilisateur = ::testing::TempDir();
        enregistrerServices(registre, dependances, fenetre);
    }
    void TearDown() override { registre.fermerTout(); }

    PresentateurFile presentateur;
    EmplacementFenetre fenetre;
    Registre registre;
};

}  // namespace

// Every registered service answers a command it does not have with the same
// text, on the spot, whatever its own commands need (a window, a path, a pool).
TEST_F(CommandesInconnues, everyServiceAnswersTheSameTextAtOnce) {
    for (std::string_view nom : registre.noms()) {
        Service* service = registre.trouver(nom);
        EXPECT_EQ(service->execution("frobnicate"), Execution::immediate) << nom;
        std::optional<Resultat> reponse;
        Appel appel;
        appel.commande = "frobnicate";
        service->appeler(std::move(appel), [&](Resultat r) { reponse = std::move(r); });
        ASSERT_TRUE(reponse) << nom;
        ASSERT_FALSE(*reponse) << nom;
        EXPECT_EQ(reponse->error(), "command frobnicate not found") << nom;
    }
    EXPECT_EQ(registre.noms().size(), 7u);
    registre.fermerTout();
}

// The table grants the database service exactly the commands it has: each
// answers something else than "not found" (here, its missing argument).
TEST_F(CommandesInconnues, everyGrantedDatabaseCommandIsAnswered) {
    Service* sql = registre.trouver("sql");
    ASSERT_NE(sql, nullptr);

    std::vector<std::string> accordees;
    for (const auto& [nom, octrois] : tablePermissions()) {
        if (!nom.starts_with("plugin:sql|")) continue;
        const std::string commande = nom.substr(11);
        accordees.push_back(commande);
        EXPECT_EQ(sql->execution(commande), Execution::tache) << commande;
        std::promise<Resultat> reponse;
        Appel appel;
        appel.commande = commande;
        sql->appeler(std::move(appel), [&](Resultat r) { reponse.set_value(std::move(r)); });
        const Resultat r = reponse.get_future().get();
        ASSERT_FALSE(r) << commande;
        EXPECT_EQ(r.error(), "command " + commande + " missing required key db");
    }
    EXPECT_EQ(accordees, (std::vector<std::string>{"close", "execute", "load", "rescue", "select", "status"}));
}

}  // namespace velmor
