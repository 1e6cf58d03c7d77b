/*
 * Answers who this process is, from texts fixed at construction, and whether a process named by
 * the caller still runs, looked up afresh at each call.
 */
#include "services/instance/service_instance.hpp"

#include <unistd.h>

#include "canal/arguments.hpp"
#include "canal/erreurs.hpp"
#include "services/instance/identite.hpp"

namespace velmor::instance {

ServiceInstance::ServiceInstance(std::string poste)
    : m_poste(std::move(poste)), m_processus(identiteProcessus(::getpid()).value_or("")) {
    declarer({
        {"current", Execution::immediate,
         [this](Appel&, Repondre& r) {
             // Empty means the identity could not be read at construction. It is not tried again,
             // so "current" then fails each time instead of giving half an identity.
             if (m_processus.empty()) return r(erreur("the identity of this process cannot be read"));
             Json identite;
             identite["poste"] = m_poste;
             identite["processus"] = m_processus;
             r(identite);
         }},
        {"alive", Execution::immediate,
         [](Appel& a, Repondre& r) {
             auto processus = arguments::texte(a, "processus");
             if (!processus) return r(erreur(processus.error()));
             r(Json(processusEnVie(*processus)));
         }},
    });
}

}  // namespace velmor::instance
