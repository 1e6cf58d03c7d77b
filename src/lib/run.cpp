/*
 * Starts the program and holds everything that lives as long as it does. Services are registered
 * first, then the context is built, GTK initialised, and the channel and window created on top of
 * them. A failed step ends the process with status 101; otherwise the event loop runs and its
 * status is returned.
 */
#include "lib/run.hpp"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <pthread.h>

#include "canal/allocateur.hpp"
#include "canal/canal.hpp"
#include "canal/cle_invocation.hpp"
#include "canal/registre.hpp"
#include "contexte.hpp"
#include "demarrage_gtk.hpp"
#include "executeur_gtk.hpp"
#include "fenetre_principale.hpp"
#include "presentateur_gtk.hpp"
#include "services/fenetre/fenetre_hote.hpp"
#include "services/fs/verrous_du_lancement.hpp"
#include "services/services.hpp"

namespace velmor {

namespace {

// `_Exit` runs no destructors or exit handlers, so a half-built launch is not torn down. It need
// not flush streams either, hence the explicit flush.
[[noreturn]] void arreterLancement(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::_Exit(101);
}

// Carries the result out of the thread; optional because it is empty until the thread has built
// the context.
struct TravailContexte {
    std::optional<AppContext> contexte;
};

// Has the signature pthread requires. Exceptions are caught here because one leaving a thread's
// entry function would terminate the process without this message.
void* construireContexte(void* donnees) {
    auto* travail = static_cast<TravailContexte*>(donnees);
    try {
        travail->contexte = makeAppContext();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the generated application context failed during its creation: %s\n", e.what());
        std::_Exit(101);
    }
    return nullptr;
}

// The context is built on a thread of its own with an 8 MiB stack; the main
// thread waits for it.
AppContext contexteSurFilDedie() {
    pthread_attr_t attributs;
    pthread_t fil;
    // Lives on this function's stack while the other thread writes to it, which holds only because
    // of the join below.
    TravailContexte travail;
    if (pthread_attr_init(&attributs) != 0 || pthread_attr_setstacksize(&attributs, 8u * 1024 * 1024) != 0 ||
        pthread_create(&fil, &attributs, construireContexte, &travail) != 0)
        arreterLancement("unable to create thread with 8MiB stack");
    pthread_attr_destroy(&attributs);
    pthread_setname_np(fil, "velmor-contexte");
    pthread_join(fil, nullptr);
    // Always filled here: a failed build ends the whole process instead of returning.
    return std::move(*travail.contexte);
}

bool demandeAutomatisation(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--automation") == 0) return true;
    return false;
}

}  // namespace

int run(int argc, char** argv) {
    // Comes first because the allocator must be set before any thread exists, and later steps
    // start some.
    reglerAllocateur();
    gtk::reglerMoteurWeb();
    std::string cle;
    try {
        cle = nouvelleCleInvocation();
    } catch (const std::exception& e) {
        arreterLancement(std::string("erreur au lancement de Velmor: ") + e.what());
    }

    gtk::ExecuteurGtk executeur;
    gtk::PresentateurGtk presentateur;
    // Handed to the services while still empty, since the window does not exist yet; it is filled
    // once creation succeeds.
    EmplacementFenetre fenetre;
    Registre registre;
    auto dependances = dependancesDuProgramme(presentateur);
    // This run's instance token: the page writes it in its lock.
    dependances.verrous = std::make_shared<fichiers::VerrousDuLancement>(gtk::nouveauJetonInstance());
    enregistrerServices(registre, dependances, fenetre);

    const AppContext contexte = contexteSurFilDedie();

    if (auto affichage = gtk::initialiserGtk(contexte, argv[0]); !affichage)
        arreterLancement("erreur au lancement de Velmor: " + affichage.error());

    // The channel keeps references to the permissions, the registry and the executor, so all three
    // are declared before it and outlive it.
    Canal canal(cle, contexte.permissions, registre, executeur);
    auto principale = gtk::FenetrePrincipale::creer(
        contexte, cle, canal, registre, executeur, *dependances.verrous,
        demandeAutomatisation(argc, argv) ? gtk::Automatisation::oui : gtk::Automatisation::non);
    if (!principale) arreterLancement("Failed to setup app: " + principale.error());
    fenetre.occuper(**principale);
    presentateur.attacher(principale->get());
    const int statut = (*principale)->executer();
    // Emptied while `principale` still exists, so the services' access to the window ends before
    // the window object does.
    fenetre.vider();
    return statut;
}

}  // namespace velmor
