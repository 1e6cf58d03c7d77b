// velmor_pilote: the host's services without a window, for the interface's
// tests. It speaks one JSON object per line.
//
// First line out: {"cle":"<invoke key>"}. Then each line in is one of
//   a call      {"id":…, "cle":…, "doc":…, "commande":"plugin:…|…", "args":{…}}
//               (or "corps" in base64 and "entetes" instead of "args"),
//               answered {"id":…, "ok":…} | {"id":…, "octets":"<base64>"} | {"id":…, "err":"…"}
//   a control   {"id":…, "controle":"dialogues", "reponses":[…]}  queues dialog answers
//               (a path, null for a cancel, a boolean for a replace question) → {"id":…, "ok":null}
//               {"id":…, "controle":"demandes"}   → {"id":…, "ok":[the dialog requests shown]}
//               {"id":…, "controle":"fermeture"}  → a close request; {"id":…, "ok":<destroyed>}
//               {"id":…, "controle":"fenetre"}    → {"id":…, "ok":{"detruite":<bool>}}
// Events to the page go out as {"rappel":<handler id>, "evenement":{…}}.
// End of input closes every service (the database pools included) and
// exits with status 0.

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <thread>

#include "canal/allocateur.hpp"
#include "canal/canal.hpp"
#include "canal/cle_invocation.hpp"
#include "canal/enveloppe.hpp"
#include "canal/erreurs.hpp"
#include "canal/registre.hpp"
#include "permissions.hpp"
#include "pilote/boucle.hpp"
#include "pilote/fenetre_pilote.hpp"
#include "services/dialog/presentateur_file.hpp"
#include "services/services.hpp"

namespace velmor::pilote {

namespace {

std::string texteJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Only the UI thread writes, so lines never interleave.
void ecrireLigne(const std::string& ligne) {
    std::fwrite(ligne.data(), 1, ligne.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// `reponse` is an object's text; the id goes in front of its members.
void repondreAvecId(const Json& id, const std::string& reponse) {
    ecrireLigne("{\"id\":" + texteJson(id) + "," + reponse.substr(1));
}

struct Pilote {
    std::string cle = nouvelleCleInvocation();
    Boucle boucle{8};
    PresentateurFile presentateur;
    FenetrePilote fenetre{[](std::int64_t rappel, const Json& evenement) {
        ecrireLigne(texteJson(Json{{"rappel", rappel}, {"evenement", evenement}}));
    }};
    EmplacementFenetre emplacementFenetre;
    Registre registre;
    TablePermissions permissions = tablePermissions();
    Canal canal{cle, permissions, registre, boucle};

    Pilote() {
        emplacementFenetre.occuper(fenetre);
        enregistrerServices(registre, dependancesDuProgramme(presentateur), emplacementFenetre);
    }

    void controler(const Json& id, const Json& ligne) {
        const auto controle = ligne.value("controle", std::string());
        Json ok = nullptr;
        if (controle == "dialogues") {
            auto it = ligne.find("reponses");
            if (it == ligne.end() || !it->is_array())
                return repondreAvecId(id, ecrireReponse(erreur("reponses must be a list")));
            for (const auto& r : *it) presentateur.ajouterReponse(r);
        } else if (controle == "demandes") {
            ok = presentateur.prendreDemandes();
        } else if (controle == "fermeture") {
            ok = fenetre.demanderFermeture();
        } else if (controle == "fenetre") {
            ok = Json{{"detruite", fenetre.detruite()}};
        } else {
            return repondreAvecId(id, ecrireReponse(std::unexpected("unknown control " + controle)));
        }
        repondreAvecId(id, ecrireReponse(Resultat(ok)));
    }

    // Thread: UI
    void traiter(const std::string& texte) {
        const Json ligne = Json::parse(texte, nullptr, false);
        const Json id = ligne.is_object() && ligne.contains("id") ? ligne["id"] : Json(nullptr);
        if (ligne.is_object() && ligne.contains("controle")) return controler(id, ligne);
        auto requete = lireEnveloppe(texte);
        if (!requete) return repondreAvecId(id, ecrireReponse(std::unexpected(requete.error())));
        requete->fenetre = "main";
        requete->local = true;
        canal.recevoir(std::move(*requete), [id](Resultat r) { repondreAvecId(id, ecrireReponse(r)); });
    }

    int executer() {
        ecrireLigne(texteJson(Json{{"cle", cle}}));
        std::thread lecteur([this] {
            std::string ligne;
            while (std::getline(std::cin, ligne)) {
                if (ligne.empty()) continue;
                boucle.posterSurUi([this, ligne = std::move(ligne)] { traiter(ligne); });
            }
            boucle.quitter();
        });
        boucle.tourner();
        lecteur.join();
        // As at the window's destruction: services first (the pools are
        // closed and waited for), then the workers.
        registre.fermerTout();
        boucle.arreter();
        return 0;
    }
};

}  // namespace

}  // namespace velmor::pilote

int main() {
    try {
        velmor::reglerAllocateur();
        std::ios::sync_with_stdio(false);
        velmor::pilote::Pilote pilote;
        return pilote.executer();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmor_pilote: %s\n", e.what());
        return 101;
    }
}
