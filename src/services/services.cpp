#include "services/services.hpp"

#include "services/dialog/service_dialogue.hpp"
#include "services/fs/portee.hpp"
#include "services/fs/service_fichiers.hpp"
#include "services/path/dossiers.hpp"
#include "services/path/joindre.hpp"
#include "services/path/service_chemins.hpp"
#include "services/sql/service_sql.hpp"

namespace velmor {

ServicesHote creerServices(const DependancesServices& dependances) {
    const std::string donnees = dependances.dossierDonneesUtilisateur.value_or(chemins::dossierDonneesUtilisateur());
    const std::string configuration =
        dependances.dossierConfigurationUtilisateur.value_or(chemins::dossierConfigurationUtilisateur());
    const std::string appData = chemins::joindre({donnees, dependances.applicationIdentifier});
    const std::string appConfig = chemins::joindre({configuration, dependances.applicationIdentifier});
    auto portee = std::make_shared<fichiers::Portee>(dependances.portee, appData, appConfig);

    ServicesHote services;
    services.sql = std::make_unique<sql::ServiceSql>(appData);
    services.dialogue = std::make_unique<dialogues::ServiceDialogue>(dependances.presentateur, portee);
    services.fichiers = std::make_unique<fichiers::ServiceFichiers>(portee, fichiers::operationsSysteme(),
                                                                   dependances.verrous);
    services.chemins = std::make_unique<chemins::ServiceChemins>(appData);
    return services;
}

void enregistrerServices(Registre& registre, const DependancesServices& dependances) {
    auto services = creerServices(dependances);
    registre.ajouter(std::move(services.sql));
    registre.ajouter(std::move(services.dialogue));
    registre.ajouter(std::move(services.fichiers));
    registre.ajouter(std::move(services.chemins));
}

}  // namespace velmor
