#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace velmor::instance {

// Where the system keeps this computer's identity.
inline constexpr std::string_view fichierIdentiteMachine = "/etc/machine-id";

// This computer's identity: the trimmed content of `fichierMachine`, or the
// host name when that file is missing, blank or not UTF-8; empty when
// neither is known.
// Thread: any
std::string identitePoste(const std::string& fichierMachine);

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
