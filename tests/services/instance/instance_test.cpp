#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "services/instance/identite.hpp"
#include "services/instance/service_instance.hpp"
#include "services/outils.hpp"

namespace velmor {

using test::appel;
using test::erreur;
using test::json;

namespace {

std::string lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Field 22 of this process's stat line, read apart from the service's reader.
std::string debutDeCeProcessus() {
    const std::string ligne = lire("/proc/self/stat");
    std::istringstream champs(ligne.substr(ligne.rfind(')') + 2));
    std::string champ;
    for (int numero = 3; numero <= 22; ++numero) champs >> champ;
    return champ;
}

// The identity of a child read while it ran, given back once it has exited
// and been reaped.
std::string identiteDUnEnfantTermine() {
    int tube[2];
    EXPECT_EQ(::pipe(tube), 0);
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::close(tube[1]);
        char octet;
        (void)::read(tube[0], &octet, 1);
        ::_exit(0);
    }
    ::close(tube[0]);
    EXPECT_GT(enfant, 0);
    const auto identite = instance::identiteProcessus(enfant);
    EXPECT_TRUE(identite.has_value());
    EXPECT_TRUE(instance::processusEnVie(identite.value_or("")));
    ::close(tube[1]);
    int etat = 0;
    EXPECT_EQ(::waitpid(enfant, &etat, 0), enfant);
    return identite.value_or("");
}

std::string nomHote() {
    char nom[256] = {};
    ::gethostname(nom, sizeof nom - 1);
    return nom;
}

}  // namespace

class IdentitePoste : public test::AvecDossier {};

TEST_F(IdentitePoste, machineFileTrimmedElseHostName) {
    const std::pair<const char*, std::string> cas[] = {
        {"4c4c4544004a3010804bb4c04f4a4d32\n", "4c4c4544004a3010804bb4c04f4a4d32"},
        {"  abc \r\n", "abc"},
        {"", nomHote()},
        {" \n\n", nomHote()},
        {"\xff\xfe", nomHote()},
    };
    for (const auto& [contenu, attendu] : cas) {
        SCOPED_TRACE(Json(contenu).dump(-1, ' ', false, Json::error_handler_t::replace));
        ecrireFichier("machine-id", contenu);
        EXPECT_EQ(instance::identitePoste(chemin("machine-id")), attendu);
    }
    EXPECT_EQ(instance::identitePoste(chemin("absent")), nomHote());
}

TEST(ServiceInstance, currentGivesThisComputerAndThisProcess) {
    instance::ServiceInstance service(instance::identitePoste(std::string(instance::fichierIdentiteMachine)));
    EXPECT_EQ(service.execution("current"), Execution::immediate);
    EXPECT_EQ(service.execution("alive"), Execution::immediate);
    const Json identite = json(test::appelerEtAttendre(service, appel("current")));
    std::string poste = lire("/etc/machine-id");
    while (!poste.empty() && std::isspace(static_cast<unsigned char>(poste.back()))) poste.pop_back();
    EXPECT_EQ(identite, (Json{{"poste", poste.empty() ? nomHote() : poste},
                              {"processus", std::to_string(::getpid()) + ":" + debutDeCeProcessus()}}));
}

TEST(ServiceInstance, aliveOnlyForARunningProcessWithItsStartTime) {
    instance::ServiceInstance service("poste");
    const std::string moi = std::to_string(::getpid()) + ":" + debutDeCeProcessus();
    const std::string debutAutre = std::to_string(std::stoull(debutDeCeProcessus()) + 1);
    const std::pair<std::string, bool> cas[] = {
        {moi, true},
        {std::to_string(::getpid()) + ":" + debutAutre, false},  // the pid given to a later process
        {identiteDUnEnfantTermine(), false},
        {"", false},
        {"velmor", false},
        {std::to_string(::getpid()), false},
        {std::to_string(::getpid()) + ":", false},
        {":" + debutDeCeProcessus(), false},
        {moi + "x", false},
        {" " + moi, false},
        {"-1:" + debutDeCeProcessus(), false},
        {"0:0", false},
        {"99999999999999999999:1", false},
        {"../self:1", false},
    };
    for (const auto& [processus, vivant] : cas) {
        SCOPED_TRACE(processus);
        EXPECT_EQ(json(test::appelerEtAttendre(service, appel("alive", {{"processus", processus}}))), Json(vivant));
    }
    EXPECT_EQ(erreur(test::appelerEtAttendre(service, appel("alive"))), "command alive missing required key processus");
    EXPECT_EQ(erreur(test::appelerEtAttendre(service, appel("alive", {{"processus", 12}}))),
              "invalid args `processus` for command `alive`: invalid type: integer `12`, expected a string");
}

TEST(ServiceInstance, aZombieNoLongerRuns) {
    const pid_t enfant = ::fork();
    if (enfant == 0) ::_exit(0);
    ASSERT_GT(enfant, 0);
    // Exited but not reaped: its stat line is still there, in state Z.
    EXPECT_TRUE(test::attendreQue([&] { return instance::debutProcessus(enfant) == std::nullopt; }));
    int etat = 0;
    EXPECT_EQ(::waitpid(enfant, &etat, 0), enfant);
    EXPECT_EQ(instance::identiteProcessus(enfant), std::nullopt);
}

}  // namespace velmor
