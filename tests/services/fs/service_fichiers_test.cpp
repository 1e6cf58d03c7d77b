/*
 * Sends whole calls to the file service as a page would, then compares the answer (JSON, raw bytes
 * or the exact error text) with what the disk really holds. The fixture gives each test a folder
 * and a service over a shared scope. Tests put their starting files there directly, so the service
 * under test plays no part in preparing its own cases. Tests of disk failures or of a narrower
 * scope build a second service over the same folder. The closing test checks the scope's patterns
 * alone, without a service.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

#include "services/fs/service_fichiers.hpp"
#include "services/outils.hpp"

namespace velmor {

namespace fs = std::filesystem;
using test::appel;
using test::erreur;
using test::json;

namespace {

// Lets `reste` bytes through, then fails every write with `erreur`; or fails
// the flush to disk; or refuses temporary files with `erreurTemporaire`.
class DisqueDefaillant final : public fichiers::OperationsDisque {
public:
    // At its default of 0 the first write already fails. The count runs down across calls and is
    // not reset, so a test sets it again before the next write it wants to let through.
    std::size_t reste = 0;
    int erreurEcriture = ENOSPC;
    bool echecSynchronisation = false;
    int erreurTemporaire = 0;
    int creerTemporaire(char* modele) override {
        if (erreurTemporaire == 0) return OperationsDisque::creerTemporaire(modele);
        // The error texts end with the system's message and number, so `errno` has to hold the
        // wanted cause when -1 is returned, just as after a real system call.
        errno = erreurTemporaire;
        return -1;
    }
    ssize_t ecrire(int fd, const void* octets, std::size_t taille) override {
        // Tested before the size is cut: with nothing left, the cut would give a write of 0 bytes,
        // which reports neither progress nor failure to the caller.
        if (reste == 0) {
            errno = erreurEcriture;
            return -1;
        }
        // A write larger than the budget is shortened rather than refused. With `reste` at 3 and
        // the 12 bytes of "remplacement" offered at once, 3 go to the disk and the count drops to
        // 0; the call for the other 9 then fails. The caller thus meets a short write followed by
        // an error.
        const auto n = std::min(reste, taille);
        reste -= n;
        return OperationsDisque::ecrire(fd, octets, n);
    }
    int synchroniser(int fd) override {
        // Fails separately from the writes, so a test can let all the bytes through and still have
        // the last step before the replacement go wrong.
        if (!echecSynchronisation) return OperationsDisque::synchroniser(fd);
        errno = EIO;
        return -1;
    }
};

class ServiceFichiersTest : public test::AvecDossier {
protected:
    void SetUp() override {
        AvecDossier::SetUp();
        // The two application folders are only named here, not created: the tests that list the
        // whole folder would find them otherwise. A test that needs one creates it itself.
        portee = std::make_shared<fichiers::Portee>(porteeFichiers(), chemin("appdata"), chemin("appconfig"));
        service = std::make_unique<fichiers::ServiceFichiers>(portee);
    }

    Resultat faire(const std::string& commande, Json arguments) {
        return test::appelerEtAttendre(*service, appel(commande, std::move(arguments)));
    }
    Resultat ecrireTexte(fichiers::ServiceFichiers& s, const std::string& entete, std::string contenu) {
        Appel a = appel("write_text_file");
        a.corps = Octets(contenu.begin(), contenu.end());
        // The path travels in a header, where the service decodes percent escapes, and the text
        // travels as the raw body. A literal "%" in a name must therefore be passed as "%25".
        a.entetes["path"] = entete;
        return test::appelerEtAttendre(s, std::move(a));
    }
    Resultat ecrireTexte(const std::string& entete, std::string contenu) {
        return ecrireTexte(*service, entete, std::move(contenu));
    }
    // Names are sorted because a directory is listed in no fixed order. Tests compare the complete
    // list, so a temporary file left behind by the service makes them fail.
    std::vector<std::string> fichiersDuDossier() const {
        std::vector<std::string> noms;
        for (const auto& e : fs::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }
    static std::string texteOctets(const Resultat& r) {
        // A failed call becomes readable text, so that a comparison with the expected bytes shows
        // the service's error. A successful answer must hold bytes: with JSON in it, `std::get`
        // throws.
        if (!r) return "failure: " + r.error();
        const auto& o = std::get<Octets>(*r);
        return {o.begin(), o.end()};
    }

    std::shared_ptr<fichiers::Portee> portee;
    std::unique_ptr<fichiers::ServiceFichiers> service;
};

mode_t modeDe(const std::string& chemin) {
    struct stat e;
    ::stat(chemin.c_str(), &e);
    // Keeps the permission bits and drops the file type, so a regular file's 0100640 compares
    // equal to 0640. The path must exist, and a link gives the mode of its target.
    return e.st_mode & 07777;
}

}  // namespace

TEST_F(ServiceFichiersTest, quickCommandsRunOnTheUiThread) {
    // Asks only how each command would be run; none is executed here. Commands that list a folder
    // or move file contents belong to the second group, as their duration grows with the data.
    for (const char* c : {"exists", "mkdir", "remove", "stat"})
        EXPECT_EQ(service->execution(c), Execution::immediate) << c;
    for (const char* c : {"read_dir", "read_file", "read_text_file", "copy_file", "write_file", "write_text_file"})
        EXPECT_EQ(service->execution(c), Execution::tache) << c;
}

TEST_F(ServiceFichiersTest, exists) {
    ecrireFichier("f", "x");
    fs::create_symlink(chemin("absent"), chemin("lien-casse"));
    // The answer is about what the path leads to, so a broken link counts as absent although its
    // own entry is there. A path beneath a regular file is a plain false too, not an error.
    const std::pair<std::string, bool> cas[] = {{chemin("f"), true},
                                                {dossier, true},
                                                {chemin("absent"), false},
                                                {chemin("lien-casse"), false},
                                                {chemin("f/sous"), false}};
    for (const auto& [p, attendu] : cas) {
        SCOPED_TRACE(p);
        EXPECT_EQ(json(faire("exists", {{"path", p}})), Json(attendu));
    }
}

TEST_F(ServiceFichiersTest, mkdir) {
    // With this option missing parents are created and an existing folder is a success, so the
    // same call can be repeated. Without it, both cases are errors.
    const Json recursif = {{"recursive", true}};
    EXPECT_EQ(json(faire("mkdir", {{"path", chemin("a/b/c")}, {"options", recursif}})), Json(nullptr));
    EXPECT_TRUE(fs::is_directory(chemin("a/b/c")));
    EXPECT_EQ(json(faire("mkdir", {{"path", chemin("a/b/c")}, {"options", recursif}})), Json(nullptr));
    EXPECT_EQ(erreur(faire("mkdir", {{"path", chemin("a")}})),
              "failed to create directory at path: " + chemin("a") + " with error: File exists (os error 17)");
    EXPECT_EQ(
        erreur(faire("mkdir", {{"path", chemin("x/y")}})),
        "failed to create directory at path: " + chemin("x/y") + " with error: No such file or directory (os error 2)");
    // The tolerance for something already there covers folders only: a regular file under that
    // name still fails, even with the recursive option.
    ecrireFichier("f", "");
    EXPECT_EQ(erreur(faire("mkdir", {{"path", chemin("f")}, {"options", recursif}})),
              "failed to create directory at path: " + chemin("f") + " with error: File exists (os error 17)");
}

TEST_F(ServiceFichiersTest, remove) {
    // The entry is looked up before it is removed, which is why an absent path reports a metadata
    // failure and not a removal failure.
    EXPECT_EQ(
        erreur(faire("remove", {{"path", chemin("absent")}})),
        "failed to get metadata of path: " + chemin("absent") + " with error: No such file or directory (os error 2)");
    // Without a recursive option a folder must be empty to go. The inner folder "x" blocks the
    // first removal, then is itself removed as an empty one.
    fs::create_directories(chemin("plein/x"));
    EXPECT_EQ(erreur(faire("remove", {{"path", chemin("plein")}})),
              "failed to remove path: " + chemin("plein") + " with error: Directory not empty (os error 39)");
    EXPECT_EQ(json(faire("remove", {{"path", chemin("plein/x")}})), Json(nullptr));
    EXPECT_FALSE(fs::exists(chemin("plein/x")));
    // The link itself must go and its target stay. Following the link would delete the user's real
    // file, hence the check of its content afterwards.
    ecrireFichier("cible", "garde");
    fs::create_symlink(chemin("cible"), chemin("lien"));
    EXPECT_EQ(json(faire("remove", {{"path", chemin("lien")}})), Json(nullptr));
    EXPECT_FALSE(fs::is_symlink(chemin("lien")));
    EXPECT_EQ(lireFichier("cible"), "garde");
}

TEST_F(ServiceFichiersTest, readDirFollowsLinksAndSkipsNamesThatAreNotUtf8) {
    ecrireFichier("f.txt", "");
    // These two bytes cannot start a UTF-8 name, and JSON text has no way to carry them. The entry
    // is left out and the rest of the listing still arrives.
    ecrireFichier("\xff\xfe.txt", "");
    fs::create_directory(chemin("d"));
    fs::create_directory_symlink(chemin("d"), chemin("vers-d"));
    fs::create_symlink(chemin("absent"), chemin("casse"));
    auto r = json(faire("read_dir", {{"path", dossier}}));
    ASSERT_TRUE(r.is_array()) << r;
    std::sort(r.begin(), r.end(), [](const Json& a, const Json& b) { return a["name"] < b["name"]; });
    // `isSymlink` describes the entry, the two other flags what it leads to. So "vers-d" is both a
    // link and a folder, while "casse", whose target is absent, is a link and nothing else.
    EXPECT_EQ(r, Json::parse(R"([
        {"name":"casse","isDirectory":false,"isFile":false,"isSymlink":true},
        {"name":"d","isDirectory":true,"isFile":false,"isSymlink":false},
        {"name":"f.txt","isDirectory":false,"isFile":true,"isSymlink":false},
        {"name":"vers-d","isDirectory":true,"isFile":false,"isSymlink":true}])"));
    EXPECT_EQ(erreur(faire("read_dir", {{"path", chemin("absent")}})),
              "failed to read directory at path: " + chemin("absent") +
                  " with error: No such file or directory (os error 2)");
}

TEST_F(ServiceFichiersTest, readFileGivesTheRawBytes) {
    // The length is explicit because the text contains a zero byte: 3 bytes of byte order mark,
    // then "a", zero, "b" and 0xff make 7. The literal is split after `\xbf` since the "a" would
    // otherwise be read as one more hexadecimal digit.
    ecrireFichier("f", std::string("\xef\xbb\xbf"
                                   "a\0b\xff",
                                   7));
    for (const char* commande : {"read_file", "read_text_file"}) {
        SCOPED_TRACE(commande);
        EXPECT_EQ(texteOctets(faire(commande, {{"path", chemin("f")}})), std::string("\xef\xbb\xbf"
                                                                                     "a\0b\xff",
                                                                                     7));
        EXPECT_EQ(
            erreur(faire(commande, {{"path", chemin("absent")}})),
            "failed to open file at path: " + chemin("absent") + " with error: No such file or directory (os error 2)");
        // Linux lets a folder be opened for reading and refuses the read itself, so the error
        // comes from the reading step. Both commands give the same wording.
        EXPECT_EQ(erreur(faire(commande, {{"path", dossier}})),
                  "failed to read file as text at path: " + dossier + " with error: Is a directory (os error 21)");
    }
}

TEST_F(ServiceFichiersTest, statGivesSizeAndTimesInMilliseconds) {
    ecrireFichier("f", "12345");
    struct stat e;
    ASSERT_EQ(::stat(chemin("f").c_str(), &e), 0);
    fs::create_symlink(chemin("f"), chemin("lien"));
    // The link must give the same numbers as the file, with `isSymlink` false, because the
    // metadata is that of the target.
    for (const char* nom : {"f", "lien"}) {
        SCOPED_TRACE(nom);
        const auto s = json(faire("stat", {{"path", chemin(nom)}}));
        EXPECT_EQ(s["isFile"], true);
        EXPECT_EQ(s["isDirectory"], false);
        EXPECT_EQ(s["isSymlink"], false);
        EXPECT_EQ(s["size"], 5);
        // Seconds and nanoseconds are joined and the rest is cut off, not rounded: 2 s and
        // 345678901 ns give 2345.
        EXPECT_EQ(s["mtime"], static_cast<std::int64_t>(e.st_mtim.tv_sec) * 1000 + e.st_mtim.tv_nsec / 1000000);
        EXPECT_EQ(s["readonly"], false);
        EXPECT_TRUE(s["fileAttributes"].is_number_unsigned());
        EXPECT_EQ(s["dev"], static_cast<std::uint64_t>(e.st_dev));
        EXPECT_EQ(s["ino"], static_cast<std::uint64_t>(e.st_ino));
        EXPECT_EQ(s["mode"], static_cast<std::uint64_t>(e.st_mode));
        EXPECT_EQ(s["nlink"], static_cast<std::uint64_t>(e.st_nlink));
    }
    ::chmod(chemin("f").c_str(), 0444);
    EXPECT_EQ(json(faire("stat", {{"path", chemin("f")}}))["readonly"], true);
    EXPECT_EQ(json(faire("stat", {{"path", dossier}}))["isDirectory"], true);
    EXPECT_EQ(
        erreur(faire("stat", {{"path", chemin("absent")}})),
        "failed to get metadata of path: " + chemin("absent") + " with error: No such file or directory (os error 2)");
}

TEST_F(ServiceFichiersTest, writeReplacesTheWholeFileAndKeepsItsMode) {
    // The old text is longer than the new one, so a write that forgot to shorten the file would
    // leave a visible tail. The mode 0640 must survive as well, although a file made as a
    // temporary starts with a mode of its own.
    ecrireFichier("f.json", "un texte bien plus long");
    ::chmod(chemin("f.json").c_str(), 0640);
    EXPECT_EQ(json(ecrireTexte(chemin("f.json"), "court")), Json(nullptr));
    EXPECT_EQ(lireFichier("f.json"), "court");
    EXPECT_EQ(modeDe(chemin("f.json")), 0640u);
    EXPECT_EQ(fichiersDuDossier(), std::vector<std::string>{"f.json"});
}

TEST_F(ServiceFichiersTest, writeThroughALinkReplacesItsTarget) {
    // Link and target lie in different folders. Putting the new file at the path as given would
    // turn the link into a regular file and leave "reel/f" with its old text.
    fs::create_directory(chemin("reel"));
    ecrireFichier("reel/f", "ancien");
    fs::create_symlink(chemin("reel/f"), chemin("lien"));
    EXPECT_EQ(json(ecrireTexte(chemin("lien"), "nouveau")), Json(nullptr));
    EXPECT_TRUE(fs::is_symlink(chemin("lien")));
    EXPECT_EQ(lireFichier("reel/f"), "nouveau");
}

TEST_F(ServiceFichiersTest, writeIntoAMissingFolderFailsWithoutCreatingIt) {
    EXPECT_EQ(erreur(ecrireTexte(chemin("absent/f.txt"), "x")),
              "failed to open file at path: " + chemin("absent/f.txt") +
                  " with error: No such file or directory (os error 2)");
    EXPECT_FALSE(fs::exists(chemin("absent")));
    EXPECT_EQ(erreur(ecrireTexte(dossier, "x")),
              "failed to open file at path: " + dossier + " with error: Is a directory (os error 21)");
}

TEST_F(ServiceFichiersTest, failedWriteLeavesTheTargetAsItWas) {
    ecrireFichier("f", "original");
    // Declared before the service that works through it, so that it is destroyed after it.
    DisqueDefaillant disque;
    fichiers::ServiceFichiers defaillant(portee, disque);
    // The first round fails before a byte is written, the second after 3 of the 12. In both the
    // target keeps its whole old text and the unfinished temporary file is gone.
    for (std::size_t apres : {0u, 3u}) {
        SCOPED_TRACE(apres);
        disque.reste = apres;
        EXPECT_EQ(erreur(ecrireTexte(defaillant, chemin("f"), "remplacement")),
                  "failed to write bytes to file at path: " + chemin("f") +
                      " with error: No space left on device (os error 28)");
        EXPECT_EQ(lireFichier("f"), "original");
        EXPECT_EQ(fichiersDuDossier(), std::vector<std::string>{"f"});
    }
    // The budget now exceeds the text, so the flush is the only step left to fail. Bytes that were
    // written but not confirmed on disk must not replace the original either.
    disque.reste = 1000;
    disque.echecSynchronisation = true;
    EXPECT_EQ(erreur(ecrireTexte(defaillant, chemin("f"), "remplacement")),
              "failed to write bytes to file at path: " + chemin("f") + " with error: Input/output error (os error 5)");
    EXPECT_EQ(lireFichier("f"), "original");
    EXPECT_EQ(fichiersDuDossier(), std::vector<std::string>{"f"});
}

TEST_F(ServiceFichiersTest, fullDiskRewritesASmallFileInPlace) {
    const std::string verrou =
        R"({"ouvertA":"2026-12-16T08:00:00.000Z","battement":"2026-12-16T08:00:20.000Z","jeton":"a"})";
    const std::string suivant =
        R"({"ouvertA":"2026-12-16T08:00:00.000Z","battement":"2026-12-16T08:00:40.000Z","jeton":"a"})";
    // The file starts out longer than the text to come, so the rewrite in place must also cut off
    // the old end.
    ecrireFichier("velmor.db.verrou", verrou + " et une fin plus longue");
    ::chmod(chemin("velmor.db.verrou").c_str(), 0640);
    DisqueDefaillant disque;
    // Ordinary writes have a megabyte to spend and only the creation of a temporary file is
    // refused. That singles out the fallback: the existing file is opened and rewritten, keeping
    // its mode.
    disque.reste = 1 << 20;
    disque.erreurTemporaire = ENOSPC;
    fichiers::ServiceFichiers plein(portee, disque);
    EXPECT_EQ(json(ecrireTexte(plein, chemin("velmor.db.verrou"), suivant)), Json(nullptr));
    EXPECT_EQ(lireFichier("velmor.db.verrou"), suivant);
    EXPECT_EQ(modeDe(chemin("velmor.db.verrou")), 0640u);
    EXPECT_EQ(fichiersDuDossier(), std::vector<std::string>{"velmor.db.verrou"});

    // Nothing to rewrite, or no block to rewrite into: the failure stays.
    ecrireFichier("vide", "");
    const std::string plus = " with error: No space left on device (os error 28)";
    EXPECT_EQ(erreur(ecrireTexte(plein, chemin("absent"), "x")),
              "failed to open file at path: " + chemin("absent") + plus);
    EXPECT_EQ(erreur(ecrireTexte(plein, chemin("vide"), "x")), "failed to open file at path: " + chemin("vide") + plus);
    EXPECT_EQ(lireFichier("vide"), "");
    EXPECT_EQ(fichiersDuDossier(), (std::vector<std::string>{"velmor.db.verrou", "vide"}));

    // Another failure is no lack of space: the file is left alone.
    disque.erreurTemporaire = EACCES;
    // Sends `verrou`, which differs from the `suivant` on disk, so a fallback taken by mistake
    // would show in the content.
    EXPECT_EQ(
        erreur(ecrireTexte(plein, chemin("velmor.db.verrou"), verrou)),
        "failed to open file at path: " + chemin("velmor.db.verrou") + " with error: Permission denied (os error 13)");
    EXPECT_EQ(lireFichier("velmor.db.verrou"), suivant);
}

TEST_F(ServiceFichiersTest, writeHeadersAndBodies) {
    // Percent-encoded as the page sends it: "é", "?" and "%" in the name.
    EXPECT_EQ(json(ecrireTexte(dossier + "/%C3%A9t%C3%A9%3F%2541.txt", "x")), Json(nullptr));
    EXPECT_EQ(lireFichier("été?%41.txt"), "x");

    Appel sansEntete = appel("write_file");
    sansEntete.corps = Octets{1};
    EXPECT_EQ(erreur(test::appelerEtAttendre(*service, std::move(sansEntete))), "missing file path");
    // The byte 0xff decoded from the header is not UTF-8, so the path is refused. Errors about the
    // header come bare, without the "invalid args" prefix used for JSON arguments.
    EXPECT_EQ(erreur(ecrireTexte(dossier + "/%FF", "x")), "path is not a valid UTF-8");
    EXPECT_EQ(erreur(ecrireTexte(dossier + "/../f", "x")),
              "Unsafe PathBuf: cannot traverse directory, rewrite the path without the use of `../`");

    // A body may also be a JSON list of byte values: 104 and 105 are "h" and "i".
    Appel liste = appel("write_file", Json::array({104, 105}));
    liste.entetes["path"] = chemin("liste");
    EXPECT_EQ(json(test::appelerEtAttendre(*service, std::move(liste))), Json(nullptr));
    EXPECT_EQ(lireFichier("liste"), "hi");
    // An object is no list, 256 does not fit in a byte, and a string is no number. One bad item
    // refuses the whole body, even after a good one.
    for (Json corps : {Json::object(), Json::array({1, 256}), Json::array({"a"})}) {
        SCOPED_TRACE(corps.dump());
        Appel a = appel("write_file", corps);
        a.entetes["path"] = chemin("autre");
        EXPECT_EQ(erreur(test::appelerEtAttendre(*service, std::move(a))), "unexpected invoke body");
    }
}

TEST_F(ServiceFichiersTest, copyReplacesTheTargetWithContentAndMode) {
    // The target takes the source's mode along with its content, unlike a text write, which keeps
    // the mode already there. Its longer old text would betray a missing truncation.
    ecrireFichier("source", "contenu");
    ::chmod(chemin("source").c_str(), 0600);
    ecrireFichier("cible", "un ancien contenu plus long");
    EXPECT_EQ(json(faire("copy_file", {{"fromPath", chemin("source")}, {"toPath", chemin("cible")}})), Json(nullptr));
    EXPECT_EQ(lireFichier("cible"), "contenu");
    EXPECT_EQ(modeDe(chemin("cible")), 0600u);
    // Onto itself: nothing lost.
    EXPECT_EQ(json(faire("copy_file", {{"fromPath", chemin("cible")}, {"toPath", chemin("cible")}})), Json(nullptr));
    EXPECT_EQ(lireFichier("cible"), "contenu");
    // A missing source must be noticed before the target is touched; the content is checked again
    // below.
    EXPECT_EQ(erreur(faire("copy_file", {{"fromPath", chemin("absent")}, {"toPath", chemin("cible")}})),
              "failed to copy file from path: " + chemin("absent") + ", to path: " + chemin("cible") +
                  " with error: No such file or directory (os error 2)");
    EXPECT_EQ(erreur(faire("copy_file", {{"fromPath", chemin("source")}, {"toPath", chemin("absent/x")}})),
              "failed to copy file from path: " + chemin("source") + ", to path: " + chemin("absent/x") +
                  " with error: No such file or directory (os error 2)");
    EXPECT_EQ(lireFichier("cible"), "contenu");
    EXPECT_EQ(fichiersDuDossier(), (std::vector<std::string>{"cible", "source"}));
}

TEST_F(ServiceFichiersTest, parentComponentsAreRefusedBeforeAnything) {
    ecrireFichier("f", "garde");
    const std::string raison = ": Unsafe PathBuf: cannot traverse directory, rewrite the path without the use of `../`";
    // "x" does not exist, and simplifying the text would lead to the very real "f". The refusal
    // therefore rests on the ".." itself, not on where the path would end.
    const std::string remonte = dossier + "/x/../f";
    const std::tuple<const char*, Json, const char*> cas[] = {
        {"exists", {{"path", remonte}}, "path"},
        {"mkdir", {{"path", dossier + "/../n"}, {"options", {{"recursive", true}}}}, "path"},
        {"read_dir", {{"path", dossier + "/.."}}, "path"},
        {"read_file", {{"path", remonte}}, "path"},
        {"read_text_file", {{"path", "../f"}}, "path"},
        {"remove", {{"path", remonte}}, "path"},
        {"stat", {{"path", remonte}}, "path"},
        {"copy_file", {{"fromPath", remonte}, {"toPath", chemin("g")}}, "fromPath"},
        {"copy_file", {{"fromPath", chemin("f")}, {"toPath", dossier + "/../g"}}, "toPath"},
        {"remove", {{"path", "file://" + dossier + "/x/%2E%2E/f"}}, "path"},
    };
    for (const auto& [commande, args, cle] : cas) {
        SCOPED_TRACE(args.dump());
        EXPECT_EQ(erreur(faire(commande, args)),
                  std::string("invalid args `") + cle + "` for command `" + commande + "`" + raison);
    }
    EXPECT_EQ(lireFichier("f"), "garde");
    EXPECT_FALSE(fs::exists(chemin("g")));
    // A dot-dot inside a name is no parent component.
    EXPECT_EQ(json(faire("exists", {{"path", chemin("a..b")}})), Json(false));
}

TEST_F(ServiceFichiersTest, fileAddressesAreTheirPath) {
    ecrireFichier("é f", "");
    EXPECT_EQ(json(faire("exists", {{"path", "file://" + dossier + "/%C3%A9%20f"}})), Json(true));
    // An empty host and "localhost" both mean this computer. Another host, such as "serveur",
    // cannot be turned into a local path and is an error, not a false.
    EXPECT_EQ(json(faire("exists", {{"path", "file://localhost" + dossier + "/%C3%A9%20f"}})), Json(true));
    EXPECT_EQ(erreur(faire("exists", {{"path", "file://serveur/x"}})),
              "invalid args `path` for command `exists`: URL is not a valid path");
}

TEST_F(ServiceFichiersTest, pathOutsideTheScopeIsForbidden) {
    PorteeFichiers seulAppData{{"$APPDATA/**"}, {}};
    auto etroite = std::make_shared<fichiers::Portee>(seulAppData, chemin("appdata"), chemin("appconfig"));
    fichiers::ServiceFichiers s(etroite);
    fs::create_directory(chemin("appdata"));
    ecrireFichier("dehors", "");
    // The link's own path matches the pattern but its target lies outside. The scope must judge
    // both, or a link inside the allowed folder would open any file. The error quotes the path as
    // it was asked for.
    fs::create_symlink(chemin("dehors"), chemin("appdata/lien"));
    EXPECT_EQ(json(test::appelerEtAttendre(s, appel("exists", {{"path", chemin("appdata/x")}}))), Json(false));
    for (const std::string& p : {chemin("dehors"), chemin("appdata/lien")}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(erreur(test::appelerEtAttendre(s, appel("stat", {{"path", p}}))), "forbidden path: " + p);
    }
    EXPECT_EQ(erreur(ecrireTexte(s, chemin("dehors"), "x")), "forbidden path: " + chemin("dehors"));
    // Widens the scope of a service already running: it shares this object, so the next call sees
    // the new permission.
    etroite->autoriserFichier(chemin("dehors"));
    EXPECT_TRUE(test::appelerEtAttendre(s, appel("stat", {{"path", chemin("dehors")}})).has_value());
}

TEST(Portee, patternsOverComponents) {
    const std::string appData = "/home/u/.local/share/app.velmor.desktop";
    const std::string appConfig = "/home/u/.config/app.velmor.desktop";
    struct Cas {
        std::vector<std::string> autorises, refuses;
        const char* chemin;
        bool attendu;
    };
    const Cas cas[] = {
        {{"**"}, {}, "/home/u/.local/share/x/velmor.db", true},
        {{"**"}, {}, "/", true},
        {{"$APPDATA/**"}, {}, "/home/u/.local/share/app.velmor.desktop/velmor.db", true},
        {{"$APPDATA/**"}, {}, "/home/u/.local/share/app.velmor.desktop/.cache/a/b", true},
        {{"$APPDATA/**"}, {}, "/home/u/.local/share/autre/velmor.db", false},
        {{"$APPDATA/**"}, {}, "/home/u/.local/share/APP.velmor.desktop/x", false},
        {{"$APPCONFIG/**"}, {}, "/home/u/.config/app.velmor.desktop/r.json", true},
        {{"/home/*/docs/*.pdf"}, {}, "/home/u/docs/releve.pdf", true},
        {{"/home/*/docs/*.pdf"}, {}, "/home/u/docs/sous/releve.pdf", false},
        {{"/home/?/**"}, {}, "/home/u/x", true},
        {{"**"}, {"$APPDATA/**"}, "/home/u/.local/share/app.velmor.desktop/velmor.db", false},
        {{}, {}, "/tmp/x", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        fichiers::Portee p({c.autorises, c.refuses}, appData, appConfig);
        EXPECT_EQ(p.autorise(c.chemin), c.attendu);
    }
}

}  // namespace velmor
