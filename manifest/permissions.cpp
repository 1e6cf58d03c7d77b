/*
 * Builds the table of commands that pages may call and answers whether one call is allowed.
 * tablePermissions merges the commands of groupes with those of octroisSansService, sorts them
 * within each group and attaches the grants. commandeAutorisee then looks a full command name up
 * in such a table and compares the grant's origin and window patterns with the caller's, using
 * motifCorrespond. The lists are function-local statics, built on first use and constant
 * afterwards.
 */
#include "permissions.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace velmor {

namespace {

// Commands of each group's default set and of the explicit grants, as the
// capability names them; a command named by both carries two grants. What a
// service answers is checked against the services' own command tables
// (tests/services/commandes_inconnues_test.cpp); the rest is in
// `octroisSansService`, each with its reason.
struct Groupe {
    std::string_view nom;
    std::vector<std::string_view> commandes;
};

// Groups with an empty list are still needed: tablePermissions walks this array and picks up the
// rows of octroisSansService by group name, so a row whose group is absent here would never reach
// the table. The array's order is also the order of the groups in the table.
const std::array<Groupe, 13>& groupes() {
    // clang-format off
    static const std::array<Groupe, 13> g = {{
        {"app", {}},
        {"dialog", {"message", "open", "save"}},
        {"event", {"listen", "unlisten"}},
        {"fs", {"copy_file", "exists", "mkdir", "read_dir", "read_file", "read_text_file", "remove", "stat",
                "write_file", "write_text_file"}},
        {"image", {}},
        {"instance", {"alive", "current"}},
        {"menu", {}},
        {"path", {"dirname", "join", "resolve_directory"}},
        {"resources", {}},
        {"sql", {"close", "execute", "load", "rescue", "select", "status"}},
        {"tray", {}},
        {"webview", {}},
        {"window", {"destroy"}},
    }};
    // clang-format on
    return g;
}

}  // namespace

// A group may have several rows, as "fs" does, each with its own reason; tablePermissions joins
// them all.
const std::vector<OctroiSansService>& octroisSansService() {
    // The default sets of the core groups grant these whatever the app uses;
    // the page was built against that table, so it keeps them. No service
    // here serves them: they answer "not found", not a refusal.
    static constexpr std::string_view parDefaut =
        "in the group's default set, which the capability names; no service here serves it";
    // clang-format off
    static const std::vector<OctroiSansService> v = {
        {"app", {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
                 "shell_version", "supports_multiple_windows", "version"}, parDefaut},
        {"event", {"emit", "emit_to"}, parDefaut},
        {"fs", {"open", "read_text_file_lines", "read_text_file_lines_next", "write"},
         "in the file group's read and write sets the capability grants, beside the commands the page uses"},
        {"fs", {"scope-app-index", "scope-app-recursive"},
         "scope permissions of the file group's default set: the format lists them with the commands, they name "
         "folders, not commands"},
        {"image", {"from_bytes", "from_path", "new", "rgba", "size"}, parDefaut},
        {"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items",
                  "new", "popup", "prepend", "remove", "remove_at", "set_accelerator",
                  "set_as_app_menu", "set_as_help_menu_for_nsapp", "set_as_window_menu",
                  "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
                  "set_text", "text"}, parDefaut},
        {"path", {"basename", "extname", "is_absolute", "normalize", "resolve"}, parDefaut},
        {"resources", {"close"}, parDefaut},
        {"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
                  "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
                  "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}, parDefaut},
        {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position",
                     "webview_size"}, parDefaut},
        {"window", {"activity_name", "available_monitors", "current_monitor", "cursor_position",
                    "get_all_windows", "inner_position", "inner_size",
                    "internal_toggle_maximize", "is_always_on_top", "is_closable", "is_decorated",
                    "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
                    "is_minimizable", "is_minimized", "is_resizable", "is_visible",
                    "monitor_from_point", "outer_position", "outer_size", "primary_monitor",
                    "scale_factor", "scene_identifier", "theme", "title"}, parDefaut},
    };
    // clang-format on
    return v;
}

namespace {

// Full names of the commands that carry the grant twice. The second grant is a copy of the first,
// so it changes the table's content but not the answer of commandeAutorisee, which stops at the
// first match. A name that is not in the table has no effect here.
const std::set<std::string_view>& deuxOctrois() {
    static const std::set<std::string_view> s = {
        "plugin:fs|exists",         "plugin:fs|mkdir", "plugin:fs|read_dir", "plugin:fs|read_file",
        "plugin:fs|read_text_file", "plugin:sql|load", "plugin:sql|select",  "plugin:sql|close"};
    return s;
}

}  // namespace

TablePermissions tablePermissions() {
    // The one grant used throughout: local pages, in a window whose label is exactly "main", since
    // the pattern has no wildcard.
    const Octroi octroi{true, {"main"}, {}};
    TablePermissions table;
    for (const auto& groupe : groupes()) {
        // The resolved order: by name within each group.
        std::vector<std::string_view> commandes = groupe.commandes;
        for (const auto& o : octroisSansService())
            if (o.groupe == groupe.nom) commandes.insert(commandes.end(), o.commandes.begin(), o.commandes.end());
        // Sorting has to follow the merge. For "event", listen and unlisten are joined by emit and
        // emit_to, giving emit, emit_to, listen, unlisten. Duplicates are not removed, so a
        // command should stand in one of the two lists only.
        std::sort(commandes.begin(), commandes.end());
        for (auto commande : commandes) {
            std::string nom = "plugin:" + std::string(groupe.nom) + "|" + std::string(commande);
            std::vector<Octroi> octrois{octroi};
            // The lookup needs nom intact, so it comes before the move into the table.
            if (deuxOctrois().contains(nom)) octrois.push_back(octroi);
            table.emplace_back(std::move(nom), std::move(octrois));
        }
    }
    return table;
}

// The first list is what is allowed; the second, the refusals, is empty.
PorteeFichiers porteeFichiers() { return {{"**", "$APPDATA/**", "$APPCONFIG/**"}, {}}; }

bool motifCorrespond(std::string_view motif, std::string_view texte) {
    // Iterative glob with one backtrack point: linear enough for labels.
    std::size_t m = 0, t = 0, etoile = std::string_view::npos, reprise = 0;
    while (t < texte.size()) {
        if (m < motif.size() && (motif[m] == '?' || motif[m] == texte[t])) {
            ++m;
            ++t;
        } else if (m < motif.size() && motif[m] == '*') {
            // Lets the star stand for nothing at first, and notes where to come back to if the
            // rest does not fit.
            etoile = m++;
            reprise = t;
        } else if (etoile != std::string_view::npos) {
            // Gives the last star one more character and retries the pattern after it. With "ma*n"
            // and "maison", the star takes "i", "s" and "o" in turn until "n" matches. Earlier
            // stars need no second try, as the last one can absorb whatever they would have taken.
            m = etoile + 1;
            t = ++reprise;
        } else {
            return false;
        }
    }
    while (m < motif.size() && motif[m] == '*') ++m;
    // The text is used up, so only stars may remain: "main*" matches "main", but "main" does not
    // match "mai".
    return m == motif.size();
}

// Refuses by default: an unknown command, a grant for the other origin or an empty pattern list
// all end in false. Names are compared exactly, with the "plugin:" prefix and the group.
bool commandeAutorisee(const TablePermissions& table, std::string_view commande, std::string_view fenetre, bool local) {
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& entree) { return entree.first == commande; });
    if (it == table.end()) return false;
    for (const auto& octroi : it->second) {
        if (octroi.local != local) continue;
        for (const auto& motif : octroi.fenetres)
            if (motifCorrespond(motif, fenetre)) return true;
    }
    return false;
}

}  // namespace velmor
