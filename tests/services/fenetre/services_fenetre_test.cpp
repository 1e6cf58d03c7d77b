/*
 * Tests the event and window services against a fake window. Both services reach the window
 * through an EmplacementFenetre, which the test fills with occuper; until then commands answer
 * that there is no window. Listeners registered by the listen command land in the window's own
 * list, and notifierFermeture called on that list shows which of them a close request reaches.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "services/fenetre/fenetre_hote.hpp"

namespace velmor {

namespace {

// The flag is set at once, so ouverte() turns false right after a destroy command. Both members
// are public for the tests to read the outcome and to send a close request directly.
class FenetreDeTest final : public FenetreHote {
public:
    bool ouverte() const override { return !detruite; }
    Ecouteurs& ecouteurs() override { return liste; }
    void detruireBientot() override { detruite = true; }
    Ecouteurs liste;
    bool detruite = false;
};

// The answer must arrive before this function returns: the callback writes to a local by
// reference, and r is read straight after the call.
Resultat appeler(Service& s, const std::string& commande, Json args) {
    std::optional<Resultat> r;
    Appel a;
    a.commande = commande;
    a.arguments = std::move(args);
    s.appeler(std::move(a), [&](Resultat x) { r = std::move(x); });
    return *r;
}

// Builds the target of a listen command: a window designated by its label.
Json cible(const char* label) { return {{"kind", "Window"}, {"label", label}}; }

}  // namespace

TEST(ServicesFenetre, aCloseRequestReachesOnlyTheListenersOfMain) {
    FenetreDeTest fenetre;
    EmplacementFenetre emplacement;
    emplacement.occuper(fenetre);
    auto evenements = creerServiceEvenements(emplacement);

    std::vector<std::pair<std::int64_t, Json>> emis;
    auto emettre = [&](std::int64_t rappel, const Json& e) { emis.emplace_back(rappel, e); };
    // The result tells whether some listener was reached; with none registered it is false.
    EXPECT_FALSE(fenetre.liste.notifierFermeture("main", emettre));

    auto id =
        appeler(*evenements, "listen", {{"event", evenementFermeture}, {"target", cible("main")}, {"handler", 7}});
    ASSERT_TRUE(id);
    // These two each differ from the first in one thing, the event name or the window label, so
    // handlers 8 and 9 show that both are compared.
    appeler(*evenements, "listen", {{"event", "autre"}, {"target", cible("main")}, {"handler", 8}});
    appeler(*evenements, "listen", {{"event", evenementFermeture}, {"target", cible("autre")}, {"handler", 9}});

    EXPECT_TRUE(fenetre.liste.notifierFermeture("main", emettre));
    ASSERT_EQ(emis.size(), 1u);
    EXPECT_EQ(emis[0].first, 7);
    // The listener gets the id that listen returned, the same one that unlisten needs later.
    EXPECT_EQ(emis[0].second, (Json{{"event", evenementFermeture}, {"id", std::get<Json>(*id)}, {"payload", nullptr}}));

    ASSERT_TRUE(appeler(*evenements, "unlisten", {{"event", evenementFermeture}, {"eventId", std::get<Json>(*id)}}));
    // Cleared so that the check below sees only what is sent after the removal. Handlers 8 and 9
    // are still registered, yet the result is false again.
    emis.clear();
    EXPECT_FALSE(fenetre.liste.notifierFermeture("main", emettre));
    EXPECT_TRUE(emis.empty());
}

TEST(ServicesFenetre, argumentsAndAClosedWindowAnswerTheirTexts) {
    FenetreDeTest fenetre;
    EmplacementFenetre emplacement;
    auto evenements = creerServiceEvenements(emplacement);
    auto fenetres = creerServiceFenetre(emplacement);
    // The window has not been put in place yet, so even the right label finds nothing.
    EXPECT_EQ(appeler(*fenetres, "destroy", {{"label", "main"}}).error(), "window not found: main");
    EXPECT_EQ(appeler(*evenements, "listen", Json::object()).error(), "the window is not open");

    emplacement.occuper(fenetre);
    // With the window in place, the errors are now about the arguments: first a missing key, then
    // a handler of the wrong type.
    EXPECT_EQ(appeler(*evenements, "listen", {{"target", cible("main")}, {"handler", 1}}).error(),
              "command listen missing required key event");
    EXPECT_EQ(appeler(*evenements, "listen", {{"event", "e"}, {"target", cible("main")}, {"handler", "un"}}).error(),
              "invalid args `handler` for command `listen`: invalid type: string \"un\", expected a number");
    EXPECT_EQ(appeler(*fenetres, "close", {{"label", "main"}}).error(), "command close not found");
    EXPECT_EQ(appeler(*fenetres, "destroy", {{"label", "autre"}}).error(), "window not found: autre");
    // None of the refused commands above may have destroyed the window.
    EXPECT_FALSE(fenetre.detruite);

    auto r = appeler(*fenetres, "destroy", {{"label", "main"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(std::get<Json>(*r), nullptr);
    EXPECT_TRUE(fenetre.detruite);
    // Once destroyed, the window answers like one that was never there, though it still occupies
    // its place.
    EXPECT_EQ(appeler(*fenetres, "destroy", {{"label", "main"}}).error(), "window not found: main");
}

}  // namespace velmor
