#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmor {

using Tache = std::move_only_function<void()>;

// The two ways work moves between threads: onto the UI thread, and onto a
// worker of the run time.
class Executeur {
public:
    virtual ~Executeur() = default;
    // Runs `tache` later on the UI thread. Thread: any
    virtual void posterSurUi(Tache tache) = 0;
    // Runs `tache` on a worker thread. Thread: any
    virtual void lancerTache(Tache tache) = 0;
};

// A fixed set of worker threads taking tasks in order of arrival.
class PoolTaches {
public:
    explicit PoolTaches(unsigned nombre);
    ~PoolTaches();
    PoolTaches(const PoolTaches&) = delete;
    PoolTaches& operator=(const PoolTaches&) = delete;

    // Thread: any. Tasks given after `arreter` are dropped.
    void lancer(Tache tache);
    // Lets the running tasks end, drops the waiting ones, joins the workers.
    void arreter();

private:
    void boucle();

    std::mutex m_verrou;
    std::condition_variable m_signal;
    std::deque<Tache> m_file;
    bool m_arret = false;
    std::vector<std::thread> m_ouvriers;
};

}  // namespace velmor
