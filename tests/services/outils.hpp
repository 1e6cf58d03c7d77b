/*
 * Gives the service tests a temporary folder each and a blocking way to talk to a Service that
 * answers through a callback. A test builds a call with appel, passes it to appelerEtAttendre,
 * then turns the Resultat into something comparable with json or erreur. Both of these accept
 * success and failure alike, so a mismatch prints the real outcome instead of stopping on a bad
 * access. attendreQue covers states that no reply announces.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "canal/service.hpp"

namespace velmor::test {

// A fresh folder per test, removed after it.
class AvecDossier : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modele = (std::filesystem::temp_directory_path() / "velmor-XXXXXX").string();
        // mkdtemp writes the chosen letters over the X's in the string's own buffer, so dossier is
        // taken from it only afterwards.
        ASSERT_NE(::mkdtemp(modele.data()), nullptr);
        dossier = modele;
    }
    void TearDown() override { std::filesystem::remove_all(dossier); }

    std::string chemin(const std::string& nom) const { return dossier + "/" + nom; }
    void ecrireFichier(const std::string& nom, const std::string& contenu) const {
        std::ofstream(chemin(nom), std::ios::binary) << contenu;
    }
    std::string lireFichier(const std::string& nom) const {
        std::ifstream f(chemin(nom), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    std::string dossier;
};

inline Appel appel(std::string commande, Json arguments = Json::object()) {
    Appel a;
    a.commande = std::move(commande);
    a.arguments = std::move(arguments);
    return a;
}

// Calls the service and waits for its one reply (from whatever thread).
inline Resultat appelerEtAttendre(Service& service, Appel a) {
    // Shared with the callback, so a reply that comes after the wait has given up still finds a
    // live promise.
    auto promesse = std::make_shared<std::promise<Resultat>>();
    auto futur = promesse->get_future();
    service.appeler(std::move(a), [promesse](Resultat r) { promesse->set_value(std::move(r)); });
    if (futur.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
        return std::unexpected(std::string("no reply"));
    return futur.get();
}

inline Json json(const Resultat& r) {
    if (!r) return Json("failure: " + r.error());
    // A reply already written as text is parsed, so both forms compare as Json values.
    if (const auto* ecrit = std::get_if<JsonEcrit>(&*r)) return Json::parse(ecrit->texte);
    return std::get<Json>(*r);
}
inline std::string erreur(const Resultat& r) { return r ? std::string("success") : r.error(); }

// Polls `condition` until it holds or 10 s pass (a hang, not a timing check).
template <class F>
bool attendreQue(F condition) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > fin) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace velmor::test
