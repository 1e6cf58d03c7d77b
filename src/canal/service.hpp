#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmor {

using Json = nlohmann::ordered_json;
using Octets = std::vector<std::uint8_t>;

// A JSON value already written out as text: large replies (the rows of a
// select) go to the page without a tree being built first.
struct JsonEcrit {
    std::string texte;
};

// A reply is a JSON value, or raw bytes for the commands that answer with bytes.
using Valeur = std::variant<Json, Octets, JsonEcrit>;
// The error side is the exact text that reaches the page.
using Resultat = std::expected<Valeur, std::string>;

// One command as a service receives it, after the channel checked the key and
// the permission table.
struct Appel {
    std::string commande;  // short name, as "load"
    std::string document;  // id of the page document that sent it
    Json arguments = Json::object();
    // Raw body and text headers, for the two file-writing commands only.
    std::optional<Octets> corps;
    std::map<std::string, std::string> entetes;
};

// Called exactly once, from any thread; the channel brings the reply back to
// the UI thread.
using Repondre = std::move_only_function<void(Resultat)>;

enum class Execution { immediate, tache };

class Service {
public:
    virtual ~Service() = default;

    // The name inside "plugin:<nom>|<commande>". Thread: any
    virtual std::string_view nom() const = 0;

    // `immediate`: `appeler` runs on the UI thread where the call arrives and
    // must not block; `tache`: it runs on a worker of the channel. Thread: any
    virtual Execution execution(std::string_view commande) const {
        (void)commande;
        return Execution::tache;
    }

    // The short names of the commands it answers, in its own order; every
    // other name is answered "not found". Thread: any
    virtual std::vector<std::string_view> commandes() const = 0;

    // Runs `appel` and answers through `repondre`, now or later.
    virtual void appeler(Appel appel, Repondre repondre) = 0;

    // Application exit: stop and release everything; returns when done.
    // Thread: UI
    virtual void fermer() {}
};

}  // namespace velmor
