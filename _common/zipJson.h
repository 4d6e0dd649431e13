#pragma once

#include <string>

#include <rapidjson/fwd.h>

// The compact text of a document that a record writer produced with the indented writer:
// no white space outside strings, ":" after keys, numbers and strings exactly as written.
// Re-serialised with the compact writer, so string values keep their own ": " and spaces
// (plain text replacement used to turn "Reward: 5" into "Reward:5"). Text that is not
// JSON comes back as "" with one log line.
std::string zipJson(const rapidjson::StringBuffer& written);
std::string zipJson(const std::string& written);
