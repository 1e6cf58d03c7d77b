/*
 * Tests the file and message dialogs without showing any. Answers are queued in a PresentateurFile
 * before a command is sent, the service consumes them, and the requests it made are then taken out
 * and compared. Chosen paths must also end up in the file scope shared with the service, while
 * cancelled or unusable choices must not. The options sent by the page, the extension patterns and
 * the case without a presenter are covered too.
 */
#include <gtest/gtest.h>

#include "services/dialog/filtres.hpp"
#include "services/dialog/presentateur_file.hpp"
#include "services/dialog/service_dialogue.hpp"
#include "services/outils.hpp"

namespace velmor {

using test::appel;
using test::erreur;
using test::json;

namespace {

class ServiceDialogueTest : public test::AvecDossier {
protected:
    // The base class is set up first. The scope is shared between the fixture and the service, so
    // a test sees the paths the service adds to it.
    void SetUp() override {
        AvecDossier::SetUp();
        // A scope that allows nothing by itself, so that chosen paths show.
        portee = std::make_shared<fichiers::Portee>(PorteeFichiers{}, "/appdata", "/appconfig");
        service = std::make_unique<dialogues::ServiceDialogue>(&presentateur, portee);
    }
    Resultat demander(const std::string& commande, Json options) {
        return test::appelerEtAttendre(*service, appel(commande, {{"options", std::move(options)}}));
    }

    // The service keeps a pointer to this object. Members are destroyed in reverse order, so the
    // service goes first and the pointer stays valid for its whole life.
    PresentateurFile presentateur;
    std::shared_ptr<fichiers::Portee> portee;
    std::unique_ptr<dialogues::ServiceDialogue> service;
};

const Json filtreImage = {{"name", "Image"}, {"extensions", {"png", "jpg", "jpeg", "webp"}}};
const Json filtrePdf = {{"name", "Document PDF"}, {"extensions", {"pdf"}}};

}  // namespace

// Each letter becomes a bracket pair of both cases, while digits and dots stay as they are. A
// literal bracket is escaped so that it does not open a set, and the lone star stays a star
// instead of becoming "*.*".
TEST(MotifExtension, ignoresLetterCase) {
    const std::pair<const char*, const char*> cas[] = {
        {"pdf", "*.[pP][dD][fF]"}, {"db", "*.[dD][bB]"},     {"tar.gz", "*.[tT][aA][rR].[gG][zZ]"},
        {"mp3", "*.[mM][pP]3"},    {"a[b", "*.[aA]\\[[bB]"}, {"*", "*"}};
    for (const auto& [extension, motif] : cas) EXPECT_EQ(dialogues::motifExtension(extension), motif) << extension;
}

TEST_F(ServiceDialogueTest, openOffersTheFiltersAndAddsTheChoiceToTheScope) {
    const std::string choisi = chemin("PHOTO.JPG");
    // Must be queued before the command, which waits for its answer.
    presentateur.ajouterReponse(choisi);
    EXPECT_EQ(json(demander("open", {{"multiple", false}, {"directory", false}, {"filters", {filtreImage}}})),
              Json(choisi));
    EXPECT_EQ(presentateur.prendreDemandes(), Json::parse(R"([{"filters":[{"name":"Image",
        "extensions":["png","jpg","jpeg","webp"]}],"folder":null,"name":null,"kind":"open"}])"));
    // The scope allows nothing at the start, so this holds only because the choice was added.
    EXPECT_TRUE(portee->autorise(choisi));
}

TEST_F(ServiceDialogueTest, noFilterOffersAllFiles) {
    // A null answer plays the user's cancel.
    presentateur.ajouterReponse(nullptr);
    EXPECT_EQ(json(demander("open", Json::object())), Json(nullptr));
    EXPECT_EQ(presentateur.prendreDemandes()[0]["filters"],
              Json::parse(R"([{"name":"All Files","extensions":["*"]}])"));
}

TEST_F(ServiceDialogueTest, cancelGivesNullAndAllowsNothing) {
    presentateur.ajouterReponse(nullptr);
    EXPECT_EQ(json(demander("save", {{"defaultPath", "velmor.db"}})), Json(nullptr));
    // The suggested path alone opens nothing; it takes a real choice.
    EXPECT_FALSE(portee->autorise("velmor.db"));
}

TEST_F(ServiceDialogueTest, defaultPathGivesFolderAndName) {
    // The path is split at its last slash. A trailing slash leaves a folder and no name, a bare
    // name leaves no folder, and "/x.pack" keeps "/" as its folder rather than an empty text. An
    // empty path gives neither.
    const std::tuple<const char*, Json, Json> cas[] = {
        {"velmor.db", nullptr, "velmor.db"},
        {"/home/u/docs/releve.pdf", "/home/u/docs", "releve.pdf"},
        {"/home/u/docs/", "/home/u/docs", nullptr},
        {"/x.pack", "/", "x.pack"},
        {"", nullptr, nullptr},
    };
    for (const auto& [defaut, dossierAttendu, nomAttendu] : cas) {
        SCOPED_TRACE(defaut);
        presentateur.ajouterReponse(nullptr);
        demander("save", {{"defaultPath", defaut}, {"filters", {filtrePdf}}});
        const auto d = presentateur.prendreDemandes().at(0);
        EXPECT_EQ(d["folder"], dossierAttendu);
        EXPECT_EQ(d["name"], nomAttendu);
    }
}

// The extension comes from the first filter, so releve becomes releve.pdf and not releve.xlsx. A
// name that already has a dot part, such as releve.v2, is left alone, and so is any name when
// there are no filters.
TEST_F(ServiceDialogueTest, typedNameWithoutExtensionGetsTheFirstOne) {
    const Json excel = {{"name", "Classeur Excel"}, {"extensions", {"xlsx"}}};
    const std::tuple<std::string, Json, std::string> cas[] = {
        {chemin("releve"), Json::array({filtrePdf, excel}), chemin("releve.pdf")},
        {chemin("releve.v2"), Json::array({filtrePdf}), chemin("releve.v2")},
        {chemin("releve"), Json::array(), chemin("releve")},
    };
    for (const auto& [tape, filtres, attendu] : cas) {
        SCOPED_TRACE(tape + " " + filtres.dump());
        presentateur.ajouterReponse(tape);
        EXPECT_EQ(json(demander("save", {{"filters", filtres}})), Json(attendu));
        // The scope must hold the completed path, the one the page receives and will use.
        EXPECT_TRUE(portee->autorise(attendu));
    }
}

TEST_F(ServiceDialogueTest, addedExtensionAsksBeforeReplacingThatFile) {
    // The typed path is releve, but the existing file is releve.pdf: the clash appears only once
    // the extension has been added, so the service has to ask about it itself.
    ecrireFichier("releve.pdf", "ancien");
    // Yes: that path.
    presentateur.ajouterReponse(chemin("releve"));
    presentateur.ajouterReponse(true);
    EXPECT_EQ(json(demander("save", {{"filters", {filtrePdf}}})), Json(chemin("releve.pdf")));
    auto demandes = presentateur.prendreDemandes();
    // Two requests: the save dialog, then the question about replacing. Stopping on another count
    // keeps the index below valid.
    ASSERT_EQ(demandes.size(), 2u);
    EXPECT_EQ(demandes[1], Json({{"kind", "replace"}, {"path", chemin("releve.pdf")}}));
    // No: the dialog comes back there, and a cancel then gives null.
    presentateur.ajouterReponse(chemin("releve"));
    // The answers are used in this order: a path, a refusal to replace, then a cancel of the
    // reopened dialog, which makes three requests.
    presentateur.ajouterReponse(false);
    presentateur.ajouterReponse(nullptr);
    EXPECT_EQ(json(demander("save", {{"filters", {filtrePdf}}})), Json(nullptr));
    demandes = presentateur.prendreDemandes();
    ASSERT_EQ(demandes.size(), 3u);
    // The reopened dialog starts from the completed path, folder and name apart, so the user can
    // change it.
    EXPECT_EQ(demandes[2]["folder"], Json(dossier));
    EXPECT_EQ(demandes[2]["name"], Json("releve.pdf"));
    // Choosing a path never touches the file itself.
    EXPECT_EQ(lireFichier("releve.pdf"), "ancien");
}

TEST_F(ServiceDialogueTest, choiceThatIsNotUtf8IsAFailure) {
    // The octets 0xFF and 0xFE never occur in UTF-8. Such a path is legal on Linux but cannot be
    // carried as JSON text, so it is an error and stays out of the scope.
    presentateur.ajouterReponse(std::string("/tmp/\xff\xfe.db"));
    EXPECT_EQ(erreur(demander("open", Json::object())), "the chosen path is not valid UTF-8");
    EXPECT_FALSE(portee->autorise("/tmp/\xff\xfe.db"));
}

// The cases are a filter without extensions, a request for several files, and options that are not
// a map. No answer is queued, as the errors concern the options and not a choice.
TEST_F(ServiceDialogueTest, malformedOptions) {
    EXPECT_EQ(erreur(demander("open", {{"filters", {{{"name", "x"}}}}})),
              "invalid args `options` for command `open`: each filter needs a name and a list of extensions");
    EXPECT_EQ(erreur(demander("open", {{"multiple", true}})),
              "invalid args `options` for command `open`: only a single file can be chosen");
    EXPECT_EQ(erreur(test::appelerEtAttendre(*service, appel("open", {{"options", 3}}))),
              "invalid args `options` for command `open`: invalid type: integer `3`, expected a map");
}

TEST_F(ServiceDialogueTest, messageShowsThePageTextAsItIs) {
    // The text holds percent signs that a printf-style format would take for conversions; it must
    // reach the presenter unchanged. Here the message is a direct argument, not part of options.
    EXPECT_EQ(json(test::appelerEtAttendre(*service, appel("message", {{"message", "100 %s %n"}}))), Json(nullptr));
    EXPECT_EQ(presentateur.prendreDemandes(), Json::parse(R"([{"kind":"message","message":"100 %s %n"}])"));
}

TEST(ServiceDialogue, withoutWindowEveryDialogFails) {
    // A null presenter stands for the absence of a window. The calls carry no options, and the
    // answer is still about the dialogs.
    dialogues::ServiceDialogue service(nullptr, std::make_shared<fichiers::Portee>(PorteeFichiers{}, "/a", "/c"));
    for (const char* c : {"open", "save", "message"})
        EXPECT_EQ(erreur(test::appelerEtAttendre(service, appel(c))), "dialogs are not available") << c;
}

}  // namespace velmor
