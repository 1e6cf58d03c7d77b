/*
 * Builds the host's services from one set of dependencies and hands them to the registry.
 * creerServices works out the application's data and configuration folders and makes the services
 * that need no window; enregistrerServices passes those on, then adds the two built from the
 * window's location. dependancesDuProgramme fills in the program's own values and leaves the
 * folders and locks unset.
 */
#include "services/services.hpp"

#include "services/dialog/service_dialogue.hpp"
#include "services/fenetre/fenetre_hote.hpp"
#include "services/fs/portee.hpp"
#include "services/fs/service_fichiers.hpp"
#include "services/instance/identite.hpp"
#include "services/instance/service_instance.hpp"
#include "services/path/dossiers.hpp"
#include "services/path/joindre.hpp"
#include "services/path/service_chemins.hpp"
#include "services/sql/service_sql.hpp"

namespace velmor {

ServicesHote creerServices(const DependancesServices& dependances) {
    // value_or evaluates its argument first, so the default folder is looked up even when the
    // caller gave one.
    const std::string donnees = dependances.dossierDonneesUtilisateur.value_or(chemins::dossierDonneesUtilisateur());
    const std::string configuration =
        dependances.dossierConfigurationUtilisateur.value_or(chemins::dossierConfigurationUtilisateur());
    const std::string appData = chemins::joindre({donnees, dependances.applicationIdentifier});
    const std::string appConfig = chemins::joindre({configuration, dependances.applicationIdentifier});
    // One scope object goes to both the dialog and file services: with a copy each, a change made
    // through one would stay unseen by the other.
    auto portee = std::make_shared<fichiers::Portee>(dependances.portee, appData, appConfig);

    ServicesHote services;
    services.sql = std::make_unique<sql::ServiceSql>(appData);
    services.dialogue = std::make_unique<dialogues::ServiceDialogue>(dependances.presentateur, portee);
    services.fichiers =
        std::make_unique<fichiers::ServiceFichiers>(portee, fichiers::operationsSysteme(), dependances.verrous);
    services.chemins = std::make_unique<chemins::ServiceChemins>(appData);
    services.instance = std::make_unique<instance::ServiceInstance>(instance::identitePoste());
    return services;
}

DependancesServices dependancesDuProgramme(PresentateurDialogues& presentateur) {
    DependancesServices dependances;
    dependances.applicationIdentifier = "app.velmor.desktop";
    dependances.portee = porteeFichiers();
    // Only the address is stored, so the presenter must outlive whatever uses these dependencies.
    dependances.presentateur = &presentateur;
    return dependances;
}

void enregistrerServices(Registre& registre, const DependancesServices& dependances,
                         const EmplacementFenetre& fenetre) {
    auto services = creerServices(dependances);
    registre.ajouter(std::move(services.sql));
    registre.ajouter(std::move(services.dialogue));
    registre.ajouter(std::move(services.fichiers));
    registre.ajouter(std::move(services.chemins));
    registre.ajouter(std::move(services.instance));
    registre.ajouter(creerServiceEvenements(fenetre));
    registre.ajouter(creerServiceFenetre(fenetre));
}

}  // namespace velmor
