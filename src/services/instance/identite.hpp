#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace velmor::instance {

// Where the system keeps this computer's identity, this boot's (drawn anew
// at each start of the kernel) and the host name.
inline constexpr std::string_view fichierIdentiteMachine = "/etc/machine-id";
inline constexpr std::string_view fichierIdentiteDemarrage = "/proc/sys/kernel/random/boot_id";
inline constexpr std::string_view fichierNomHote = "/proc/sys/kernel/hostname";

// Where `identitePoste` reads; tests point it at files of their own.
struct SourcesPoste {
    std::string machine{fichierIdentiteMachine};
    std::string demarrage{fichierIdentiteDemarrage};
    std::string nomHote{fichierNomHote};
};

// This boot of this computer: "<machine id>/<boot id>/<host name>", each
// trimmed; the machine id is left empty when missing, blank, not UTF-8 or
// holding a '/', the host name when missing or not UTF-8. Empty when the
// boot id is missing or not of the kernel's form: computers cloned from one
// image share the machine id, so without it no lock can be told to be of
// this very boot. Thread: any
std::string identitePoste(const SourcesPoste& sources = {});

// The start time of process `pid` in clock ticks since boot (field 22 of
// /proc/<pid>/stat), or nullopt when no such process runs (gone, or a zombie
// that nobody reaped yet). Thread: any
std::optional<unsigned long long> debutProcessus(pid_t pid);

// "<pid>:<start time>" of process `pid`: the pair tells a later process that
// got the same pid apart from it. nullopt when `pid` does not run.
// Thread: any
std::optional<std::string> identiteProcessus(pid_t pid);

// Whether the process named by `identite` (as `identiteProcessus` writes it)
// still runs on this computer; false for a text of another form.
// Thread: any
bool processusEnVie(std::string_view identite);

}  // namespace velmor::instance
