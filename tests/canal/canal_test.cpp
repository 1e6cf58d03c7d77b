/*
 * Tests the command channel from request to reply, and the JSON envelope around both. `Banc` joins
 * a real permission table and registry to witness services and an executor whose UI queue is
 * drained by the test's own thread. A call enters through `canal.recevoir`, may run on a worker,
 * and comes back as a UI post, so a test must run `tournerJusqua` to see its answer. The witnesses
 * count their calls and note the thread, which shows whether and where a command ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "canal/arguments.hpp"
#include "canal/canal.hpp"
#include "canal/enveloppe.hpp"
#include "permissions.hpp"

namespace velmor {

namespace {

// Runs tasks on a real worker pool and collects UI posts in a queue that the
// test drains, as the main loop would.
class ExecuteurDeTest final : public Executeur {
public:
    void posterSurUi(Tache t) override {
        std::lock_guard g(m_verrou);
        m_ui.push_back(std::move(t));
        m_signal.notify_all();
    }
    void lancerTache(Tache t) override { m_pool.lancer(std::move(t)); }

    // Runs UI posts until `fini` holds.
    template <class F>
    void tournerJusqua(F fini) {
        while (!fini()) {
            Tache t;
            {
                std::unique_lock g(m_verrou);
                // Five seconds without a post fail the test and end the loop, so a lost reply
                // cannot hang the run.
                ASSERT_TRUE(m_signal.wait_for(g, std::chrono::seconds(5), [&] { return !m_ui.empty(); }));
                t = std::move(m_ui.front());
                m_ui.pop_front();
            }
            // Run with the lock released, because a task that posts again takes the same mutex.
            t();
        }
    }
    // The thread that builds the executor plays the UI thread, so `Banc` must be built on the
    // thread that drains the queue.
    std::thread::id filUi = std::this_thread::get_id();

private:
    PoolTaches m_pool{2};
    std::mutex m_verrou;
    std::condition_variable m_signal;
    std::deque<Tache> m_ui;
};

// Records what it ran; answers its `db` argument, except "select", which waits for a go.
class ServiceTemoin final : public Service {
public:
    explicit ServiceTemoin(std::string nom, Execution execution = Execution::tache)
        : m_nom(std::move(nom)), m_execution(execution) {}
    std::string_view nom() const override { return m_nom; }
    Execution execution(std::string_view) const override { return m_execution; }
    std::vector<std::string_view> commandes() const override { return {"select", "load"}; }
    void appeler(Appel appel, Repondre repondre) override {
        ++appels;
        filAppel = std::this_thread::get_id();
        // The name arrives without its "plugin:sql|" prefix. This branch reads no argument, which
        // is why a slow request can be sent without any.
        if (appel.commande == "select") {
            while (!go.load()) std::this_thread::yield();
            return repondre(Json("lent"));
        }
        auto db = arguments::texte(appel, "db");
        if (!db) return repondre(std::unexpected(db.error()));
        repondre(Json(*db));
    }
    std::atomic<int> appels = 0;
    std::atomic<bool> go = false;
    std::thread::id filAppel;

private:
    std::string m_nom;
    Execution m_execution;
};

struct Banc {
    TablePermissions permissions = tablePermissions();
    Registre registre;
    ExecuteurDeTest executeur;
    ServiceTemoin* sql;
    ServiceTemoin* chemins;
    // Declared after the objects it is given, so it is built last and destroyed first. Services
    // are registered later still, so the channel has to find them at call time.
    Canal canal{"cle-du-test", permissions, registre, executeur};

    Banc() {
        auto s = std::make_unique<ServiceTemoin>("sql");
        // The plain pointer is taken before the move; the registry owns the service from then on,
        // and the pointer is good only while the registry lives.
        sql = s.get();
        registre.ajouter(std::move(s));
        auto p = std::make_unique<ServiceTemoin>("path", Execution::immediate);
        chemins = p.get();
        registre.ajouter(std::move(p));
    }

    Resultat appeler(std::string commande, Json args, std::string cle = "cle-du-test", std::string fenetre = "main",
                     bool local = true) {
        // Empty until the reply comes, which is what ends the loop below. The callback writes to
        // these locals by reference, so the wait must finish before the method returns.
        std::optional<Resultat> r;
        std::thread::id filReponse;
        Requete q{std::move(cle), std::move(commande), std::move(fenetre), local, {}};
        q.appel.arguments = std::move(args);
        canal.recevoir(std::move(q), [&](Resultat x) {
            filReponse = std::this_thread::get_id();
            r = std::move(x);
        });
        executeur.tournerJusqua([&] { return r.has_value(); });
        // Holds for every call made through here: even a command that ran on a worker has to
        // answer on the UI thread.
        EXPECT_EQ(filReponse, executeur.filUi);
        return *r;
    }
};

}  // namespace

TEST(Canal, refusesAnotherKeyWithoutRunning) {
    Banc b;
    // Command, window and arguments are the ones that succeed elsewhere, so only the key can cause
    // the refusal.
    auto r = b.appeler("plugin:sql|load", {{"db", "sqlite:/tmp/x.db"}}, "cle-d-un-autre-lancement");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "invalid invoke key");
    EXPECT_EQ(b.sql->appels.load(), 0);
}

TEST(Canal, refusesWhatThePermissionTableDoesNotGrant) {
    Banc b;
    struct Cas {
        const char* commande;
        const char* fenetre;
        bool local;
    };
    // Each case departs from an accepted call in one respect: the command, the window, or the
    // local origin. All three must give the same text and never reach the service.
    for (const auto& c : {Cas{"plugin:sql|vacuum", "main", true}, Cas{"plugin:sql|load", "autre", true},
                          Cas{"plugin:sql|load", "main", false}}) {
        SCOPED_TRACE(std::string(c.commande) + " " + c.fenetre);
        auto r = b.appeler(c.commande, {{"db", "x"}}, "cle-du-test", c.fenetre, c.local);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), std::string("Command ") + c.commande + " not allowed by ACL");
    }
    EXPECT_EQ(b.sql->appels.load(), 0);
}

TEST(Canal, runsTasksOnWorkersAndQuickCommandsWhereTheyArrive) {
    Banc b;
    auto r = b.appeler("plugin:sql|load", {{"db", "sqlite:a.db"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(std::get<Json>(*r), "sqlite:a.db");
    EXPECT_NE(b.sql->filAppel, b.executeur.filUi);

    // The witness reads `db` whatever the command, so "join" is sent one too. Its service was
    // built with `Execution::immediate`, hence the UI thread.
    r = b.appeler("plugin:path|join", {{"db", "x"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(b.chemins->filAppel, b.executeur.filUi);
}

TEST(Canal, argumentErrorsNameTheShortCommand) {
    Banc b;
    auto r = b.appeler("plugin:sql|load", Json::object());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "command load missing required key db");
    r = b.appeler("plugin:sql|load", {{"db", 3}});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "invalid args `db` for command `load`: invalid type: integer `3`, expected a string");
}

TEST(Canal, answersASlowCallAfterAQuickOneSentLater) {
    Banc b;
    std::vector<std::string> ordre;
    Requete lent{"cle-du-test", "plugin:sql|select", "main", true, {}};
    Requete vite{"cle-du-test", "plugin:sql|execute", "main", true, {}};
    vite.appel.arguments = {{"db", "vite"}};
    // The slow call can end only once the quick one's reply has set `go`. A channel that answered
    // in sending order would therefore post nothing and run into the five-second limit.
    b.canal.recevoir(std::move(lent), [&](Resultat) { ordre.push_back("lent"); });
    b.canal.recevoir(std::move(vite), [&](Resultat) {
        ordre.push_back("vite");
        b.sql->go = true;
    });
    b.executeur.tournerJusqua([&] { return ordre.size() == 2; });
    EXPECT_EQ(ordre, (std::vector<std::string>{"vite", "lent"}));
}

TEST(Canal, aThrowingServiceBecomesAFailureText) {
    class Lanceur final : public Service {
    public:
        std::string_view nom() const override { return "fs"; }
        std::vector<std::string_view> commandes() const override { return {"exists"}; }
        void appeler(Appel, Repondre) override { throw std::runtime_error("boom"); }
    };
    Banc b;
    b.registre.ajouter(std::make_unique<Lanceur>());
    // The exception must still produce a reply, made of a fixed prefix and its `what()` text;
    // without one the caller would wait for nothing.
    auto r = b.appeler("plugin:fs|exists", {{"path", "/"}});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "internal error: boom");
}

TEST(Enveloppe, readsArgumentsOrARawBodyAndWritesEachReplyKind) {
    auto q = lireEnveloppe(R"({"cle":"k","doc":"d1","commande":"plugin:fs|exists","args":{"path":"/a"}})");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->cle, "k");
    EXPECT_EQ(q->commande, "plugin:fs|exists");
    EXPECT_EQ(q->appel.document, "d1");
    EXPECT_EQ(q->appel.arguments["path"], "/a");
    EXPECT_FALSE(q->appel.corps);

    q = lireEnveloppe(R"({"cle":"k","commande":"plugin:fs|write_file","corps":"AAH/","entetes":{"path":"%2Fa"}})");
    ASSERT_TRUE(q);
    // Base64 "AAH/" holds the 6-bit values 0, 0, 7 and 63, which regroup into the bytes 0, 1 and
    // 255.
    EXPECT_EQ(*q->appel.corps, (Octets{0, 1, 255}));
    // Header values stay percent-encoded here; decoding is left to whoever reads them.
    EXPECT_EQ(q->appel.entetes["path"], "%2Fa");

    EXPECT_FALSE(lireEnveloppe("not json"));
    EXPECT_FALSE(lireEnveloppe(R"({"cle":"k"})"));

    EXPECT_EQ(ecrireReponse(Resultat(Json{1, 2})), R"({"ok":[1,2]})");
    EXPECT_EQ(ecrireReponse(Resultat(Octets{104, 105})), R"({"octets":"aGk="})");
    // Text that is already JSON goes in as it stands; quoting it would turn the array into a
    // string.
    EXPECT_EQ(ecrireReponse(Resultat(JsonEcrit{R"([{"a":1}])"})), R"({"ok":[{"a":1}]})");
    EXPECT_EQ(ecrireReponse(std::unexpected(std::string("database x not loaded"))),
              R"({"err":"database x not loaded"})");
    // The byte FF cannot occur in UTF-8, so it is replaced by U+FFFD, written EF BF BD, and the
    // reply stays valid JSON.
    EXPECT_EQ(ecrireReponse(Resultat(Json(std::string("a\xff")))), "{\"ok\":\"a\xEF\xBF\xBD\"}");
}

}  // namespace velmor
