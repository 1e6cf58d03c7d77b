/*
 * Tests the choice of a moment to give something back: after commands have been quiet for one
 * second, and at least 30 seconds after the previous time. Time is passed in as plain numbers, so
 * nothing sleeps. The table test replays commands and questions through jouer; the other follows
 * attente, which tells how long to wait, up to estLeMoment.
 */
#include "plateforme/gtk/moments_de_retour.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using velmor::gtk::MomentsDeRetour;

// One second in the unit of these tests, so all times are in microseconds.
constexpr std::int64_t s = 1'000'000;

struct Cas {
    const char* nom;
    // Times of the page's commands, then the times the window asks.
    std::vector<std::int64_t> commandes;
    std::vector<std::int64_t> questions;
    // Which questions are the moment.
    std::vector<bool> attendu;
};

// The commands and questions are played in order of time, commands first
// at equal times.
std::vector<bool> jouer(const Cas& c) {
    // The quiet time comes first, then the least gap between two returns.
    MomentsDeRetour m(1 * s, 30 * s);
    std::vector<bool> reponses;
    std::size_t k = 0;
    for (auto q : c.questions) {
        while (k < c.commandes.size() && c.commandes[k] <= q) m.activite(c.commandes[k++]);
        // Asked once per question, because a true answer changes the state: it uses up the burst
        // and starts the gap.
        reponses.push_back(m.estLeMoment(q));
    }
    return reponses;
}

TEST(MomentsDeRetour, GivesBackOnceAfterABurstAndNeverTwiceWithinTheGap) {
    // In the fourth case the return at 2 s holds back the burst of 5 s: 6 s is quiet enough but
    // too early, 31 s is 29 s after the return, and 32 s completes the gap.
    const std::vector<Cas> cas = {
        {"an idle window never", {}, {5 * s, 60 * s}, {false, false}},
        {"not while commands keep coming",
         {1 * s, 1 * s + s / 2, 2 * s},
         {1 * s + 9 * s / 10, 2 * s + s / 2},
         {false, false}},
        {"once a second after the last command, then not again",
         {1 * s, 2 * s},
         {3 * s, 4 * s, 40 * s},
         {true, false, false}},
        {"a new burst soon after waits for the gap",
         {1 * s, 5 * s},
         {2 * s, 6 * s, 31 * s, 32 * s, 33 * s},
         {true, false, false, true, false}},
        {"a new burst after the gap gives back a second after it",
         {1 * s, 50 * s},
         {2 * s, 50 * s + s / 2, 51 * s},
         {true, false, true}},
    };
    for (const auto& c : cas) EXPECT_EQ(jouer(c), c.attendu) << c.nom;
}

TEST(MomentsDeRetour, TheWaitLeadsToTheMoment) {
    MomentsDeRetour m(1 * s, 30 * s);
    EXPECT_EQ(m.attente(0), 0) << "nothing to give back, no timer";
    m.activite(10 * s);
    EXPECT_EQ(m.attente(10 * s), 1 * s);
    // One microsecond before the wait ends is still too early.
    EXPECT_FALSE(m.estLeMoment(10 * s + m.attente(10 * s) - 1));
    EXPECT_TRUE(m.estLeMoment(11 * s));
    EXPECT_EQ(m.attente(11 * s), 0);
    m.activite(12 * s);
    // The later of two limits counts: quiet ends at 12 + 1 = 13 s, the gap at 11 + 30 = 41 s, so
    // 29 s remain.
    EXPECT_EQ(m.attente(12 * s), 29 * s) << "the gap after the last return";
    EXPECT_TRUE(m.estLeMoment(12 * s + m.attente(12 * s)));
}

}  // namespace
