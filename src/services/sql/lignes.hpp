#pragma once

#include <string>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace velmor::sql {

// Writes the rows of a select straight to JSON text, as a list of objects
// keyed by column name in column order, each value by its storage class:
// NULL null, INTEGER integer, REAL number (null when not finite), TEXT string
// (null when not UTF-8), BLOB list of bytes. A repeated name keeps its first
// place and the last value. Thread: the statement's connection
class EcrivainLignes {
public:
    void ajouter(sqlite3_stmt* instruction);
    // The whole list; the writer is spent afterwards.
    std::string terminer();

private:
    void preparer(sqlite3_stmt* instruction);

    std::string m_texte = "[";
    bool m_prepare = false;
    // Per key, in output order: its quoted name and the column giving its value.
    std::vector<std::pair<std::string, int>> m_cles;
};

}  // namespace velmor::sql
