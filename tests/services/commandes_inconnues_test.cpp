#include <gtest/gtest.h>

#include <optional>
#include <set>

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
    registre.fermerTout();
}

// One declaration per command: what a service answers is granted, and a
// grant names a command some service answers, or one the capability's format
// puts in the table for a stated reason, which then nothing answers.
TEST_F(CommandesInconnues, thePermissionTableGrantsExactlyTheAnsweredCommandsBesideTheFormatsOwn) {
    const auto table = tablePermissions();
    std::set<std::string> repondues;
    for (std::string_view nom : registre.noms()) {
        for (std::string_view commande : registre.trouver(nom)->commandes()) {
            const std::string complet = "plugin:" + std::string(nom) + "|" + std::string(commande);
            repondues.insert(complet);
            EXPECT_TRUE(commandeAutorisee(table, complet, "main", true)) << complet << " is answered but not granted";
        }
    }
    std::set<std::string> duFormat;
    for (const auto& o : octroisSansService()) {
        EXPECT_FALSE(o.raison.empty()) << o.groupe;
        for (std::string_view commande : o.commandes) {
            const std::string complet = "plugin:" + std::string(o.groupe) + "|" + std::string(commande);
            duFormat.insert(complet);
            EXPECT_FALSE(repondues.contains(complet)) << complet << " is answered: it needs no reason of its own";
        }
    }
    for (const auto& [nom, octrois] : table)
        EXPECT_TRUE(repondues.contains(nom) || duFormat.contains(nom)) << nom << " is granted but unknown";
}

}  // namespace velmor
