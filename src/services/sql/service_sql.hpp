#pragma once

#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "canal/service_a_table.hpp"
#include "services/sql/horloge.hpp"
#include "services/sql/pool.hpp"

namespace velmor::sql {

// The database service "sql": "load", "execute", "select", "close", "status"
// and "rescue" over a table of pools by connection string. Every command runs
// as a task; the statements run on the connections' own workers.
class ServiceSql final : public ServiceATable {
public:
    // `dossierApplication`: the per-user folder that "load" creates and
    // against which a relative path is taken.
    explicit ServiceSql(std::string dossierApplication, ReglagesPool reglages = {},
                        Horloge& horloge = horlogeSysteme());
    ~ServiceSql() override;

    std::string_view nom() const override { return "sql"; }
    // Closes every pool of the table and waits for them. Thread: UI
    void fermer() override;

private:
    Resultat charger(const Appel& appel);
    void executer(const Appel& appel, Repondre repondre, bool lignes);
    Resultat fermerBase(const Appel& appel);
    void etat(const Appel& appel, Repondre repondre);
    void secourir(const Appel& appel, Repondre repondre);
    enum class Priorite { file, premiere };
    // Runs `travail` on a connection of the pool under `db`; the reply is the
    // work's, or why no connection could be had.
    void surConnexion(const std::string& db, std::move_only_function<Resultat(Connexion&)> travail, Repondre repondre,
                      Priorite priorite = Priorite::file);
    std::shared_ptr<Pool> trouver(const std::string& db);
    // The pools open on the file at `chemin`, under the table's lock.
    std::vector<Pool*> poolsSur(const std::string& chemin);
    // A pool whose file changed closes once what it holds is saved; it stays
    // open when that copy fails. Gives the copy. Thread: UI or a task
    std::expected<std::optional<std::string>, std::string> fermerSiChange(Pool& pool);

    const std::string m_dossierApplication;
    const ReglagesPool m_reglages;
    Horloge& m_horloge;
    std::shared_mutex m_table;
    // Every string loaded since the start, closed pools included.
    std::map<std::string, std::shared_ptr<Pool>> m_pools;
    // Replaced pools, kept until their last connection is gone.
    std::vector<std::shared_ptr<Pool>> m_remplaces;
};

}  // namespace velmor::sql
