#pragma once

#include <string>
#include <string_view>

#include <rapidjson/fwd.h>

namespace engine {

// Deeper than any document the game or its services exchange, far shallower than a stack.
inline constexpr unsigned kMaxJsonDepth = 128;

// Parses a document that came from outside (a service's answer, a file a player may have
// edited) into `doc`, refusing one whose arrays and objects nest deeper than `maxDepth` before
// reading any deeper: neither the reading nor a later recursive walk of the tree (a writer,
// a copy) can exhaust the stack. On any error `doc` is null, false comes back and `error`
// (when given) says what was wrong and where.
bool parseBoundedJson(rapidjson::Document& doc, std::string_view text, std::string* error = nullptr,
                      unsigned maxDepth = kMaxJsonDepth);

}  // namespace engine
