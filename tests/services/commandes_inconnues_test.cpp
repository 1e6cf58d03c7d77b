#include <gtest/gtest.h>

#include <optional>

#include "canal/registre.hpp"
#include "services/dialog/presentateur_file.hpp"
#include "services/fenetre/fenetre_hote.hpp"
#include "services/services.hpp"

namespace velmor {

// Every registered service answers a command it does not have with the same
// text, on the spot, whatever its own commands need (a window, a path, a pool).
TEST(CommandesInconnues, everyServiceAnswersTheSameTextAtOnce) {
    PresentateurFile presentateur;
    EmplacementFenetre fenetre;
    Registre registre;
    auto dependances = dependancesDuProgramme(presentateur);
    dependances.dossierDonneesUtilisateur = ::testing::TempDir();
    dependances.dossierConfigurationUtilisateur = ::testing::TempDir();
    enregistrerServices(registre, dependances, fenetre);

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

}  // namespace velmor
