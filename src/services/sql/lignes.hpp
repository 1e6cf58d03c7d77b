#pragma once

#include <nlohmann/json.hpp>

struct sqlite3_stmt;

namespace velmor::sql {

// The current row as an object keyed by column name, in column order, each
// value by its storage class: NULL null, INTEGER integer, REAL number (null
// when not finite), TEXT string (null when not UTF-8), BLOB byte array. A
// repeated name keeps its first place and the last value. Thread: the
// statement's connection
nlohmann::ordered_json ligneCourante(sqlite3_stmt* instruction);

}  // namespace velmor::sql
