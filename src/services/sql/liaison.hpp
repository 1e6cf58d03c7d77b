#pragma once

#include <expected>
#include <string>

#include <nlohmann/json.hpp>

struct sqlite3_stmt;

namespace velmor::sql {

// Binds `valeurs`, one per placeholder in order: null as NULL, a string as
// TEXT, every number as a 64-bit float, anything else as its JSON text.
// The count must match the statement's placeholders. Thread: the statement's
// connection
std::expected<void, std::string> lier(sqlite3_stmt* instruction, const nlohmann::ordered_json& valeurs);

}  // namespace velmor::sql
