#pragma once

#include <rapidjson/document.h>

#include <string>

// JSON that reaches the server from outside or from its own database: read without recursion
// and never deeper than `kMaxJsonDepth`, so no document can exhaust a request thread's stack.
namespace jsontext {

// Nesting limit of every document read or written; the tree's paths are a few keys deep.
inline constexpr unsigned kMaxJsonDepth = 64;

// Valid UTF-8 JSON no deeper than `maxDepth` into `doc`; false for anything else.
bool parse(const std::string& text, rapidjson::Document& doc, unsigned maxDepth = kMaxJsonDepth);
// The value's nesting depth (a scalar is 0, `[]` is 1), counted without recursion.
unsigned depth(const rapidjson::Value& value);
std::string write(const rapidjson::Value& value);
std::string quote(const std::string& text);

}  // namespace jsontext
