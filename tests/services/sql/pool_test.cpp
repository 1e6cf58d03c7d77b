#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <mutex>

#include <sqlite3.h>

#include "services/outils.hpp"
#include "services/sql/horloge_manuelle.hpp"
#include "services/sql/pool.hpp"

namespace velmor {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Work that holds its connection until the test lets it go.
struct Verrou {
    std::promise<void> liberation;
    std::shared_future<void> libre = liberation.get_future().share();
    std::atomic<int> commences = 0;

    sql::Pool::Travail travail() {
        return [this](sql::Connexion&) -> sql::Pool::Suite {
            ++commences;
            libre.wait();
            return {};
        };
    }
    void liberer() { liberation.set_value(); }
};

struct Echecs {
    std::mutex verrou;
    std::vector<std::string> textes;
    sql::Pool::Echec noter() {
        return [this](std::string t) {
            std::lock_guard g(verrou);
            textes.push_back(std::move(t));
        };
    }
    std::size_t nombre() {
        std::lock_guard g(verrou);
        return textes.size();
    }
};

class PoolTest : public test::AvecDossier {
protected:
    void SetUp() override {
        AvecDossier::SetUp();
        ecrireFichier("base.db", "");
    }
    std::unique_ptr<sql::Pool> pool(sql::ReglagesPool reglages = {}) {
        return std::make_unique<sql::Pool>(chemin("base.db"), reglages, horloge);
    }
    // Runs one quick work and waits until its connection is idle again.
    void passer(sql::Pool& p) {
        std::promise<void> fait;
        p.executer([&](sql::Connexion&) -> sql::Pool::Suite { return [&] { fait.set_value(); }; }, [](std::string) {});
        fait.get_future().wait();
        ASSERT_TRUE(test::attendreQue([&] { return p.connexionsLibres() == p.connexionsOuvertes(); }));
    }

    // Two connections, idle since now.
    void ouvrirDeux(sql::Pool& p) {
        Verrou v;
        for (int i = 0; i < 2; ++i) p.executer(v.travail(), [](std::string) {});
        ASSERT_TRUE(test::attendreQue([&] { return v.commences == 2; }));
        v.liberer();
        ASSERT_TRUE(test::attendreQue([&] { return p.connexionsLibres() == 2; }));
    }
    // The file in write-ahead mode, with one table, closed again.
    void enJournalWal() {
        auto p = pool();
        EXPECT_EQ(code(*p, "PRAGMA journal_mode = WAL").get(), SQLITE_OK);
        EXPECT_EQ(code(*p, "CREATE TABLE t (i INTEGER)").get(), SQLITE_OK);
    }
    // SQLite's code for `requete`, run by the connection that takes it.
    std::future<int> code(sql::Pool& p, std::string requete) {
        auto rc = std::make_shared<std::promise<int>>();
        auto futur = rc->get_future();
        p.executer(
            [rc, requete = std::move(requete)](sql::Connexion& c) -> sql::Pool::Suite {
                rc->set_value(sqlite3_exec(c.base(), requete.c_str(), nullptr, nullptr, nullptr));
                return {};
            },
            [](std::string) {});
        return futur;
    }
    // When the connection that takes the next work was opened.
    sql::Horloge::Instant creation(sql::Pool& p) {
        std::promise<sql::Horloge::Instant> creee;
        // Answered once the connection is free again.
        p.executer(
            [&](sql::Connexion& c) -> sql::Pool::Suite { return [&, instant = c.creee] { creee.set_value(instant); }; },
            [](std::string) {});
        return creee.get_future().get();
    }

    test::HorlogeManuelle horloge;
};

}  // namespace

TEST_F(PoolTest, opensConnectionsOnDemandUpToTheLimitThenQueues) {
    auto p = pool();
    EXPECT_EQ(p->connexionsOuvertes(), 0u);
    Verrou v;
    Echecs echecs;
    for (int i = 0; i < 10; ++i) p->executer(v.travail(), echecs.noter());
    ASSERT_TRUE(test::attendreQue([&] { return v.commences == 10; }));
    std::promise<void> onzieme;
    p->executer(
        [&](sql::Connexion&) -> sql::Pool::Suite {
            onzieme.set_value();
            return {};
        },
        echecs.noter());
    EXPECT_EQ(p->connexionsOuvertes(), 10u);
    v.liberer();
    onzieme.get_future().wait();
    EXPECT_EQ(echecs.nombre(), 0u);
    EXPECT_EQ(p->connexionsOuvertes(), 10u);
}

TEST_F(PoolTest, waitingForAConnectionGivesUpAfterThirtySeconds) {
    auto p = pool({.connexionsMax = 1});
    Verrou v;
    Echecs echecs;
    p->executer(v.travail(), echecs.noter());
    ASSERT_TRUE(test::attendreQue([&] { return v.commences == 1; }));
    bool servi = false;
    p->executer(
        [&](sql::Connexion&) -> sql::Pool::Suite {
            servi = true;
            return {};
        },
        echecs.noter());
    horloge.avancer(29s);
    EXPECT_EQ(echecs.nombre(), 0u);
    horloge.avancer(1s);
    ASSERT_TRUE(test::attendreQue([&] { return echecs.nombre() == 1; }));
    EXPECT_EQ(echecs.textes[0], "pool timed out while waiting for an open connection");
    v.liberer();
    p->fermer();
    EXPECT_FALSE(servi);
}

TEST_F(PoolTest, idleConnectionClosesAfterTenMinutes) {
    auto p = pool();
    ouvrirDeux(*p);
    horloge.avancer(599s);
    passer(*p);  // one used again: its idle time starts over
    horloge.avancer(1s);
    EXPECT_TRUE(test::attendreQue([&] { return p->connexionsOuvertes() == 1; }));
}

TEST_F(PoolTest, keeperNeverClosesTheLastConnectionWhateverItsAge) {
    auto p = pool();
    ouvrirDeux(*p);
    horloge.avancer(600s);
    // Both idle past their time in one round of the keeper: one is kept.
    ASSERT_TRUE(test::attendreQue([&] { return p->connexionsOuvertes() == 1; }));
    const auto creee = creation(*p);
    Verrou v;
    p->executer(v.travail(), [](std::string) {});
    ASSERT_TRUE(test::attendreQue([&] { return v.commences == 1; }));
    horloge.avancer(1801s);
    v.liberer();
    ASSERT_TRUE(test::attendreQue([&] { return p->connexionsLibres() == 1; }));
    EXPECT_EQ(p->connexionsOuvertes(), 1u);
    EXPECT_EQ(creation(*p), creee);
}

TEST_F(PoolTest, connectionOlderThanThirtyMinutesClosesWhenGivenBack) {
    auto p = pool();
    for (const auto& [age, ouverte] : {std::pair{1799s, true}, std::pair{1801s, false}}) {
        SCOPED_TRACE(age.count());
        Verrou v;
        // Two, so that neither is the last one left.
        for (int i = 0; i < 2; ++i) p->executer(v.travail(), [](std::string) {});
        ASSERT_TRUE(test::attendreQue([&] { return v.commences == 2; }));
        horloge.avancer(age);
        v.liberer();
        if (ouverte) {
            ASSERT_TRUE(test::attendreQue([&] { return p->connexionsLibres() == 2; }));
            // Start the next round with new connections.
            horloge.avancer(600s);
            ASSERT_TRUE(test::attendreQue([&] { return p->connexionsOuvertes() == 1; }));
        } else {
            EXPECT_TRUE(test::attendreQue([&] { return p->connexionsOuvertes() == 1; }));
        }
    }
}

TEST_F(PoolTest, connectionOpenedAfterTheFileWasReplacedIsRefused) {
    auto p = pool();
    passer(*p);  // the first connection records the file
    Verrou v;
    p->executer(v.travail(), [](std::string) {});
    ASSERT_TRUE(test::attendreQue([&] { return v.commences == 1; }));
    ecrireFichier("autre.db", "autre");
    fs::rename(chemin("autre.db"), chemin("base.db"));

    std::promise<std::string> raison;
    p->executer([](sql::Connexion&) -> sql::Pool::Suite { return {}; }, [&](std::string t) { raison.set_value(t); });
    EXPECT_EQ(raison.get_future().get(),
              "error returned from database: (code: 1032) database file moved, replaced or deleted since it was "
              "opened");
    EXPECT_EQ(p->garde().cause(), sql::CauseDeplacement::remplace);
    EXPECT_EQ(lireFichier("base.db"), "autre");
    // Later work waits for the connection still on the old file.
    std::promise<void> servi;
    p->executer([&](sql::Connexion&) -> sql::Pool::Suite { return [&] { servi.set_value(); }; }, [](std::string) {});
    v.liberer();
    servi.get_future().wait();
    EXPECT_TRUE(test::attendreQue([&] { return p->connexionsOuvertes() == 1; }));
}

TEST_F(PoolTest, movedPoolClosesNoConnection) {
    auto p = pool();
    ouvrirDeux(*p);
    fs::remove(chemin("base.db"));
    p->garde().verifierChemin();
    ASSERT_EQ(p->garde().cause(), sql::CauseDeplacement::supprime);
    // Given back past their age: both stay.
    Verrou v;
    for (int i = 0; i < 2; ++i) p->executer(v.travail(), [](std::string) {});
    ASSERT_TRUE(test::attendreQue([&] { return v.commences == 2; }));
    horloge.avancer(1801s);
    v.liberer();
    ASSERT_TRUE(test::attendreQue([&] { return p->connexionsLibres() == 2; }));
    // Idle past their time, while a pool beside, on the same clock, lets one go.
    ecrireFichier("temoin.db", "");
    sql::Pool temoin(chemin("temoin.db"), {}, horloge);
    ouvrirDeux(temoin);
    horloge.avancer(600s);
    ASSERT_TRUE(test::attendreQue([&] { return temoin.connexionsOuvertes() == 1; }));
    EXPECT_EQ(p->connexionsOuvertes(), 2u);
}

TEST_F(PoolTest, closedPoolRefusesAndFailsTheWaitingWork) {
    auto p = pool({.connexionsMax = 1});
    Verrou v;
    Echecs echecs;
    p->executer(v.travail(), echecs.noter());
    ASSERT_TRUE(test::attendreQue([&] { return v.commences == 1; }));
    p->executer([](sql::Connexion&) -> sql::Pool::Suite { return {}; }, echecs.noter());
    auto fermeture = std::async(std::launch::async, [&] { p->fermer(); });
    ASSERT_TRUE(test::attendreQue([&] { return echecs.nombre() == 1; }));
    // `fermer` waits for the busy connection.
    EXPECT_EQ(fermeture.wait_for(0s), std::future_status::timeout);
    v.liberer();
    fermeture.wait();
    EXPECT_EQ(p->connexionsOuvertes(), 0u);
    p->executer([](sql::Connexion&) -> sql::Pool::Suite { return {}; }, echecs.noter());
    ASSERT_EQ(echecs.nombre(), 2u);
    for (const auto& t : echecs.textes) EXPECT_EQ(t, "attempted to acquire a connection on a closed pool");
}

// Leaving the write-ahead log takes the whole file, and SQLite does not wait
// for it: a connection holds a file in that mode from its first read until
// it closes. Opening one reads nothing, so the first statement of a new pool
// can change the mode, whichever connection runs it.
TEST_F(PoolTest, connectionJustOpenedLetsAnotherLeaveTheWriteAheadLog) {
    enJournalWal();
    auto p = pool();
    Verrou v;
    p->executer(v.travail(), [](std::string) {});
    ASSERT_TRUE(test::attendreQue([&] { return v.commences == 1; }));
    EXPECT_EQ(code(*p, "PRAGMA journal_mode = DELETE").get(), SQLITE_OK);
    v.liberer();
    EXPECT_EQ(p->connexionsOuvertes(), 2u);
}

TEST_F(PoolTest, connectionThatReadKeepsAnotherFromLeavingTheWriteAheadLog) {
    enJournalWal();
    auto p = pool();
    Verrou v;
    std::promise<int> lu;
    p->executer(
        [&](sql::Connexion& c) -> sql::Pool::Suite {
            lu.set_value(sqlite3_exec(c.base(), "SELECT count(*) FROM t", nullptr, nullptr, nullptr));
            v.libre.wait();
            return {};
        },
        [](std::string) {});
    ASSERT_EQ(lu.get_future().get(), SQLITE_OK);
    // Refused at once, between two statements of the other connection.
    EXPECT_EQ(code(*p, "PRAGMA journal_mode = DELETE").get(), SQLITE_BUSY);
    v.liberer();
}

TEST_F(PoolTest, connectionThatCannotOpenIsDroppedWithItsReason) {
    sql::Pool p(chemin("absent/base.db"), {}, horloge);
    std::promise<std::string> raison;
    p.executer([](sql::Connexion&) -> sql::Pool::Suite { return {}; }, [&](std::string t) { raison.set_value(t); });
    EXPECT_EQ(raison.get_future().get(), "error returned from database: (code: 14) unable to open database file");
    EXPECT_TRUE(test::attendreQue([&] { return p.connexionsOuvertes() == 0; }));
}

}  // namespace velmor
