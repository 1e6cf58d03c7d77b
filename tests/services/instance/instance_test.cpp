/*
 * Checks the names given to a computer and to a process, which let a lock's holder be recognised
 * and its survival tested. A computer is named from its machine id, boot id and host name, fed
 * here from files that each case writes. A process is named by its pid and start time, so a reused
 * pid is not mistaken for the old one. Real processes serve for the second part: this one, an
 * exited and reaped child, and a zombie. Expected values are read from the system separately from
 * the service's own code.
 */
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
    // The command name stands in parentheses and may itself contain spaces or ")", so fields are
    // counted from the last ")". Adding 2 skips it and the space after it.
    const std::string ligne = lire("/proc/self/stat");
    std::istringstream champs(ligne.substr(ligne.rfind(')') + 2));
    std::string champ;
    // The first field after the name is number 3, hence the start. Twenty reads later `champ`
    // holds field 22, the start time.
    for (int numero = 3; numero <= 22; ++numero) champs >> champ;
    return champ;
}

// The identity of a child read while it ran, given back once it has exited
// and been reaped.
std::string identiteDUnEnfantTermine() {
    // The pipe keeps the child alive: it waits in `read` until the parent closes the writing end.
    // Its identity can so be read with no risk that it has already exited.
    int tube[2];
    EXPECT_EQ(::pipe(tube), 0);
    const pid_t enfant = ::fork();
    // The child closes its own copy of the writing end first. While that copy stayed open, its
    // `read` would not see the end of the pipe and the parent would wait forever.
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
    // Reaping removes the child's entry from the process table. Without this wait it would remain
    // a zombie, which has a test of its own.
    int etat = 0;
    EXPECT_EQ(::waitpid(enfant, &etat, 0), enfant);
    return identite.value_or("");
}

std::string nomHote() {
    // Zero-filled, with the last byte kept out of the call, so even a name cut to fit stays
    // terminated.
    char nom[256] = {};
    ::gethostname(nom, sizeof nom - 1);
    return nom;
}

}  // namespace

class IdentitePoste : public test::AvecDossier {
protected:
    // A computer as its three files tell it, each file left out when null.
    instance::SourcesPoste poste(const std::string& nom, const char* machine, const char* demarrage,
                                 const char* hote) const {
        // `nom` prefixes the files, so several computers can share the test's folder. It has to be
        // unique within a test and hold no slash.
        const std::pair<const char*, const char*> fichiers[] = {
            {"machine-id", machine}, {"boot_id", demarrage}, {"hostname", hote}};
        for (const auto& [fichier, texte] : fichiers)
            if (texte != nullptr) ecrireFichier(nom + "-" + fichier, texte);
        // The path is returned even when its file was not written; that is how a case presents a
        // missing file.
        return {chemin(nom + "-machine-id"), chemin(nom + "-boot_id"), chemin(nom + "-hostname")};
    }
};

constexpr auto machineA = "4c4c4544004a3010804bb4c04f4a4d32\n";
constexpr auto demarrageA = "2752ac4c-b1b4-446f-99dc-220fca7fbd9f\n";
constexpr auto demarrageB = "9e0d7f31-5a8c-4b2e-b6d4-03c1e2f4a5b7\n";

TEST_F(IdentitePoste, namesThisBootOfThisComputerFromItsThreeFiles) {
    EXPECT_EQ(instance::identitePoste(poste("ici", machineA, demarrageA, "salle-b12\n")),
              "4c4c4544004a3010804bb4c04f4a4d32/2752ac4c-b1b4-446f-99dc-220fca7fbd9f/salle-b12");
}

TEST_F(IdentitePoste, aLockOfThisBootOnlyIsNamedAsThisComputer) {
    const auto ici = instance::identitePoste(poste("ici", machineA, demarrageA, "salle-b12"));
    // An empty name would mean the computer could not be identified, and every comparison below
    // would lose its sense.
    ASSERT_NE(ici, "");
    struct Cas {
        const char* cas;
        const char *machine, *demarrage, *hote;
        bool meme;
    };
    // The three parts must all agree. A clone shares the machine id, so only its boot id and host
    // name tell it apart. Spaces and line ends around a value do not count.
    const Cas cas[] = {
        {"same boot", machineA, demarrageA, "salle-b12", true},
        {"same boot, the files written otherwise", "  4c4c4544004a3010804bb4c04f4a4d32  ",
         "2752ac4c-b1b4-446f-99dc-220fca7fbd9f", "salle-b12\r\n", true},
        {"another boot of this computer", machineA, demarrageB, "salle-b12", false},
        {"another host name, same boot id", machineA, demarrageA, "salle-b13", false},
        {"a clone: same machine id, its own boot and host name", machineA, demarrageB, "salle-b13", false},
        {"another machine id", "0f0e0d0c0b0a09080706050403020100", demarrageA, "salle-b12", false},
        {"no machine id", nullptr, demarrageA, "salle-b12", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        const auto la = instance::identitePoste(poste(c.cas, c.machine, c.demarrage, c.hote));
        // Rules out a difference that comes merely from a failure to name the other computer.
        EXPECT_NE(la, "");
        EXPECT_EQ(la == ici, c.meme);
    }
    // What older versions wrote names no boot: never this one.
    EXPECT_NE(ici, "4c4c4544004a3010804bb4c04f4a4d32");
}

TEST_F(IdentitePoste, withoutABootIdNoComputerIsNamed) {
    // The boot id is the one part that cannot be left out: without it the whole name is empty. It
    // must have its lower-case digits and dashes exactly in place, so 35 characters instead of 36
    // are refused.
    const std::pair<const char*, const char*> cas[] = {
        {"missing boot id file", nullptr},
        {"empty", ""},
        {"blank", " \n"},
        {"upper case", "2752AC4C-B1B4-446F-99DC-220FCA7FBD9F"},
        {"without its dashes", "2752ac4cb1b4446f99dc220fca7fbd9f"},
        {"one digit short", "2752ac4c-b1b4-446f-99dc-220fca7fbd9"},
        {"a slash in it", "2752ac4c/b1b4-446f-99dc-220fca7fbd9f"},
        {"not UTF-8", "\xff\xfe"},
    };
    for (const auto& [nom, demarrage] : cas) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(instance::identitePoste(poste(nom, machineA, demarrage, "salle-b12")), "");
    }
}

TEST_F(IdentitePoste, leavesOutAMachineIdOrHostNameThatCannotBeRead) {
    const std::string demarrage = "2752ac4c-b1b4-446f-99dc-220fca7fbd9f";
    struct Cas {
        const char* cas;
        const char *machine, *hote;
        std::string attendu;
    };
    // An unusable part leaves its place empty while both slashes stay, so the others keep their
    // position. A slash inside the machine id would blur that division and drops it; in the host
    // name, which comes last, it does no harm and is kept.
    const Cas cas[] = {
        {"missing machine id", nullptr, "salle-b12", "/" + demarrage + "/salle-b12"},
        {"blank machine id", " \n\n", "salle-b12", "/" + demarrage + "/salle-b12"},
        {"machine id not UTF-8", "\xff\xfe", "salle-b12", "/" + demarrage + "/salle-b12"},
        {"machine id with a slash", "ab/cd", "salle-b12", "/" + demarrage + "/salle-b12"},
        {"missing host name", machineA, nullptr, "4c4c4544004a3010804bb4c04f4a4d32/" + demarrage + "/"},
        {"host name not UTF-8", machineA, "\xff", "4c4c4544004a3010804bb4c04f4a4d32/" + demarrage + "/"},
        {"host name with a slash", machineA, "a/b", "4c4c4544004a3010804bb4c04f4a4d32/" + demarrage + "/a/b"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        EXPECT_EQ(instance::identitePoste(poste(c.cas, c.machine, demarrageA, c.hote)), c.attendu);
    }
}

TEST(ServiceInstance, currentGivesThisBootOfThisComputerAndThisProcess) {
    instance::ServiceInstance service(instance::identitePoste());
    EXPECT_EQ(service.execution("current"), Execution::immediate);
    EXPECT_EQ(service.execution("alive"), Execution::immediate);
    const Json identite = json(test::appelerEtAttendre(service, appel("current")));
    const auto sansFin = [](std::string texte) {
        while (!texte.empty() && std::isspace(static_cast<unsigned char>(texte.back()))) texte.pop_back();
        return texte;
    };
    // Built from the running system's own files and host name, in the order machine, boot, host,
    // with the line ends removed as the service must do.
    const std::string poste =
        sansFin(lire("/etc/machine-id")) + "/" + sansFin(lire("/proc/sys/kernel/random/boot_id")) + "/" + nomHote();
    EXPECT_EQ(identite,
              (Json{{"poste", poste}, {"processus", std::to_string(::getpid()) + ":" + debutDeCeProcessus()}}));
}

TEST(ServiceInstance, aliveOnlyForARunningProcessWithItsStartTime) {
    instance::ServiceInstance service("poste");
    const std::string moi = std::to_string(::getpid()) + ":" + debutDeCeProcessus();
    // One tick later than the real start time: the pid is running, but under this identity it is
    // another process.
    const std::string debutAutre = std::to_string(std::stoull(debutDeCeProcessus()) + 1);
    // Anything other than digits, a colon and digits is a false, not an error. That covers stray
    // spaces, a sign, a pid too large for 64 bits, and "../self", which would otherwise lead a
    // path under /proc to a live process.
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
    // A missing argument or one of the wrong type is a fault in the call and gives an error,
    // unlike an unreadable identity in a proper string.
    EXPECT_EQ(erreur(test::appelerEtAttendre(service, appel("alive"))), "command alive missing required key processus");
    EXPECT_EQ(erreur(test::appelerEtAttendre(service, appel("alive", {{"processus", 12}}))),
              "invalid args `processus` for command `alive`: invalid type: integer `12`, expected a string");
}

TEST(ServiceInstance, aZombieNoLongerRuns) {
    const pid_t enfant = ::fork();
    // `_exit` ends the child at once, without running the exit handlers and buffer flushes
    // inherited from the test program.
    if (enfant == 0) ::_exit(0);
    ASSERT_GT(enfant, 0);
    // Exited but not reaped: its stat line is still there, in state Z.
    EXPECT_TRUE(test::attendreQue([&] { return instance::debutProcessus(enfant) == std::nullopt; }));
    // Waits until the zombie has been observed before reaping it. Afterwards the pid has no entry
    // left, and the identity must be absent for that reason too.
    int etat = 0;
    EXPECT_EQ(::waitpid(enfant, &etat, 0), enfant);
    EXPECT_EQ(instance::identiteProcessus(enfant), std::nullopt);
}

}  // namespace velmor
