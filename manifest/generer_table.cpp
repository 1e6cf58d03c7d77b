// Build step: turns the interface's build output into the embedded file
// table, one brotli-compressed string literal per file, sorted by path.
// Usage: generer_table <build output folder> <generated .cpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <brotli/encode.h>

namespace fs = std::filesystem;

namespace {

std::string typeContenu(const fs::path& p) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript"},
        {".css", "text/css"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".ttf", "font/ttf"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".json", "application/json"},
    };
    auto it = types.find(p.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

std::string compresser(const std::string& donnees) {
    std::string sortie(BrotliEncoderMaxCompressedSize(donnees.size()) + 16, '\0');
    std::size_t taille = sortie.size();
    if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, donnees.size(),
                               reinterpret_cast<const std::uint8_t*>(donnees.data()), &taille,
                               reinterpret_cast<std::uint8_t*>(sortie.data()))) {
        std::cerr << "brotli compression failed\n";
        std::exit(1);
    }
    sortie.resize(taille);
    return sortie;
}

// Octal escapes never run into the next character, unlike hex ones.
void ecrireLitteral(std::ostream& o, const std::string& octets) {
    o << "    \"";
    std::size_t colonne = 0;
    for (unsigned char c : octets) {
        if (colonne >= 96) {
            o << "\"\n    \"";
            colonne = 0;
        }
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
            o << c;
            colonne += 1;
        } else {
            char tampon[5];
            std::snprintf(tampon, sizeof tampon, "\\%03o", c);
            o << tampon;
            colonne += 4;
        }
    }
    o << "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: generer_table <folder> <output.cpp>\n";
        return 2;
    }
    const fs::path dossier = argv[1];
    if (!fs::is_regular_file(dossier / "index.html")) {
        std::cerr << "no index.html in " << dossier << ": build the interface first\n";
        return 1;
    }
    std::vector<std::pair<std::string, fs::path>> fichiers;
    for (const auto& e : fs::recursive_directory_iterator(dossier)) {
        if (!e.is_regular_file()) continue;
        fichiers.emplace_back("/" + fs::relative(e.path(), dossier).generic_string(), e.path());
    }
    std::sort(fichiers.begin(), fichiers.end());

    std::ostringstream o;
    o << "// Generated from the interface build output. Do not edit.\n"
         "#include \"table_fichiers.hpp\"\n\nnamespace velmor {\nnamespace {\n\n"
         "using namespace std::string_view_literals;\n\n"
         "const FichierEmbarque fichiers[] = {\n";
    for (const auto& [chemin, source] : fichiers) {
        std::ifstream entree(source, std::ios::binary);
        std::string donnees((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>());
        std::string compresse = compresser(donnees);
        o << "  {\"" << chemin << "\"sv,\n";
        ecrireLitteral(o, compresse);
        o << "sv,\n    " << donnees.size() << ", \"" << typeContenu(source) << "\"sv},\n";
    }
    o << "};\n\n}  // namespace\n\n"
         "const AssetTable& tableFichiersEmbarques() {\n"
         "    static const AssetTable table(fichiers);\n    return table;\n}\n\n"
         "}  // namespace velmor\n";

    std::ofstream sortie(argv[2], std::ios::binary);
    sortie << o.str();
    return sortie.good() ? 0 : 1;
}
