#include "permissions.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace velmor {

namespace {

struct Groupe {
    std::string_view nom;
    std::vector<std::string_view> commandes;
};

// Commands of each group's default set and of the explicit grants; a command
// named by both carries two grants. Groups no service serves (app, image,
// menu, resources, tray, webview) stay so that the table grants exactly what
// the page was built against: their commands answer "not found", not a refusal.
const std::array<Groupe, 13>& groupes() {
    // clang-format off
    static const std::array<Groupe, 13> g = {{
        {"app", {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
                 "shell_version", "supports_multiple_windows", "version"}},
        {"dialog", {"message", "open", "save"}},
        {"event", {"emit", "emit_to", "listen", "unlisten"}},
        {"fs", {"copy_file", "exists", "mkdir", "open", "read_dir", "read_file", "read_text_file",
                "read_text_file_lines", "read_text_file_lines_next", "remove", "scope-app-index",
                "scope-app-recursive", "stat", "write", "write_file", "write_text_file"}},
        {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
        {"instance", {"alive", "current"}},
        {"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items",
                  "new", "popup", "prepend", "remove", "remove_at", "set_accelerator",
                  "set_as_app_menu", "set_as_help_menu_for_nsapp", "set_as_window_menu",
                  "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
                  "set_text", "text"}},
        {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
                  "resolve_directory"}},
        {"resources", {"close"}},
        {"sql", {"close", "execute", "load", "rescue", "select", "status"}},
        {"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
                  "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
                  "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
        {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position",
                     "webview_size"}},
        {"window", {"activity_name", "available_monitors", "current_monitor", "cursor_position",
                    "destroy", "get_all_windows", "inner_position", "inner_size",
                    "internal_toggle_maximize", "is_always_on_top", "is_closable", "is_decorated",
                    "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
                    "is_minimizable", "is_minimized", "is_resizable", "is_visible",
                    "monitor_from_point", "outer_position", "outer_size", "primary_monitor",
                    "scale_factor", "scene_identifier", "theme", "title"}},
    }};
    // clang-format on
    return g;
}

const std::set<std::string_view>& deuxOctrois() {
    static const std::set<std::string_view> s = {
        "plugin:fs|exists",         "plugin:fs|mkdir", "plugin:fs|read_dir", "plugin:fs|read_file",
        "plugin:fs|read_text_file", "plugin:sql|load", "plugin:sql|select",  "plugin:sql|close"};
    return s;
}

}  // namespace

TablePermissions tablePermissions() {
    const Octroi octroi{true, {"main"}, {}};
    TablePermissions table;
    for (const auto& groupe : groupes()) {
        for (auto commande : groupe.commandes) {
            std::string nom = "plugin:" + std::string(groupe.nom) + "|" + std::string(commande);
            std::vector<Octroi> octrois{octroi};
            if (deuxOctrois().contains(nom)) octrois.push_back(octroi);
            table.emplace_back(std::move(nom), std::move(octrois));
        }
    }
    return table;
}

PorteeFichiers porteeFichiers() { return {{"**", "$APPDATA/**", "$APPCONFIG/**"}, {}}; }

bool motifCorrespond(std::string_view motif, std::string_view texte) {
    // Iterative glob with one backtrack point: linear enough for labels.
    std::size_t m = 0, t = 0, etoile = std::string_view::npos, reprise = 0;
    while (t < texte.size()) {
        if (m < motif.size() && (motif[m] == '?' || motif[m] == texte[t])) {
            ++m;
            ++t;
        } else if (m < motif.size() && motif[m] == '*') {
            etoile = m++;
            reprise = t;
        } else if (etoile != std::string_view::npos) {
            m = etoile + 1;
            t = ++reprise;
        } else {
            return false;
        }
    }
    while (m < motif.size() && motif[m] == '*') ++m;
    return m == motif.size();
}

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
