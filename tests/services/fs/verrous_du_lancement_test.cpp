#include <gtest/gtest.h>

#include <filesystem>

#include "services/fs/service_fichiers.hpp"
#include "services/fs/verrous_du_lancement.hpp"
#include "services/outils.hpp"

namespace velmor {

namespace {

constexpr const char* notreJeton = "4b0c5d1e-2f3a-4b5c-8d6e-7f8091a2b3c4";
constexpr const char* autreJeton = "9e8d7c6b-5a49-4382-b716-05f4e3d2c1b0";

std::string verrouDe(const std::string& jeton) {
    return R"({"ouvertA":"2026-03-02T08:00:00.000Z","battement":"2026-03-02T08:00:20.000Z","jeton":")" + jeton +
           R"("})";
}

// The file service as the window runs it: every write and removal of the
// page goes through it, and the run's locks are noted on the way.
class VerrousDuLancementTest : public test::AvecDossier {
protected:
    void SetUp() override {
        AvecDossier::SetUp();
        auto portee = std::make_shared<fichiers::Portee>(porteeFichiers(), chemin("appdata"), chemin("appconfig"));
        verrous = std::make_shared<fichiers::VerrousDuLancement>(notreJeton);
        service = std::make_unique<fichiers::ServiceFichiers>(portee, fichiers::operationsSysteme(), verrous);
    }

    Resultat ecrire(const std::string& nom, const std::string& contenu) {
        Appel a = test::appel("write_text_file");
        a.corps = Octets(contenu.begin(), contenu.end());
        a.entetes["path"] = chemin(nom);
        return test::appelerEtAttendre(*service, std::move(a));
    }
    Resultat supprimer(const std::string& nom) {
        return test::appelerEtAttendre(*service, test::appel("remove", {{"path", chemin(nom)}}));
    }
    bool existe(const std::string& nom) const { return std::filesystem::exists(chemin(nom)); }

    std::shared_ptr<fichiers::VerrousDuLancement> verrous;
    std::unique_ptr<fichiers::ServiceFichiers> service;
};

}  // namespace

TEST_F(VerrousDuLancementTest, removesTheLocksThisRunWroteAndStillHolds) {
    ASSERT_TRUE(ecrire("velmor.db.verrou", verrouDe(notreJeton)));
    ASSERT_TRUE(ecrire("ancien.db.verrou", verrouDe(notreJeton)));
    // A heartbeat rewrites the same file: noted once.
    ASSERT_TRUE(ecrire("velmor.db.verrou", verrouDe(notreJeton)));
    EXPECT_EQ(verrous->libererTout(), 2);
    EXPECT_FALSE(existe("velmor.db.verrou"));
    EXPECT_FALSE(existe("ancien.db.verrou"));
    // Nothing is left to give back a second time.
    ASSERT_TRUE(ecrire("velmor.db", "données"));
    EXPECT_EQ(verrous->libererTout(), 0);
    EXPECT_TRUE(existe("velmor.db"));
}

TEST_F(VerrousDuLancementTest, leavesWhatIsNotThisRunsLock) {
    struct Cas {
        const char* nom;
        std::string contenu;
    };
    const Cas cas[] = {
        {"autre.db.verrou", verrouDe(autreJeton)},
        {"illisible.db.verrou", "pas du JSON"},
        {"liste.db.verrou", R"([")" + std::string(notreJeton) + R"("])"},
        // Our token, but not a lock file's name.
        {"velmor.db.verrou.txt", verrouDe(notreJeton)},
    };
    for (const auto& c : cas) ASSERT_TRUE(ecrire(c.nom, c.contenu)) << c.nom;
    EXPECT_EQ(verrous->libererTout(), 0);
    for (const auto& c : cas) EXPECT_TRUE(existe(c.nom)) << c.nom;
}

TEST_F(VerrousDuLancementTest, leavesALockThatAnotherRunTookOverMeanwhile) {
    ASSERT_TRUE(ecrire("velmor.db.verrou", verrouDe(notreJeton)));
    // Another instance forced the opening and wrote its own lock there.
    ecrireFichier("velmor.db.verrou", verrouDe(autreJeton));
    EXPECT_EQ(verrous->libererTout(), 0);
    EXPECT_EQ(lireFichier("velmor.db.verrou"), verrouDe(autreJeton));
}

TEST_F(VerrousDuLancementTest, forgetsALockThePageGaveBackOrReplaced) {
    ASSERT_TRUE(ecrire("velmor.db.verrou", verrouDe(notreJeton)));
    ASSERT_TRUE(supprimer("velmor.db.verrou"));
    ASSERT_TRUE(ecrire("copie.db.verrou", verrouDe(notreJeton)));
    ASSERT_TRUE(ecrire("copie.db.verrou", verrouDe(autreJeton)));
    // The same names written again by someone else after the page let go.
    ecrireFichier("velmor.db.verrou", verrouDe(notreJeton));
    EXPECT_EQ(verrous->libererTout(), 0);
    EXPECT_TRUE(existe("velmor.db.verrou"));
    EXPECT_TRUE(existe("copie.db.verrou"));
}

}  // namespace velmor
