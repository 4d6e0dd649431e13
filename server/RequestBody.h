#pragma once

#include <httplib.h>

#include <map>
#include <string>

// Request bodies, read whole up to the documented limit whatever their transfer encoding, and
// the form fields in them.
namespace requestbody {

// Largest request body accepted; bigger ones get 413.
inline constexpr size_t kMaxBody = 1 << 20;

// The body into `out`; false when it is larger than kMaxBody or broken (the reply is then
// set, and the connection closes after it).
bool read(const httplib::ContentReader& reader, httplib::Response& res, std::string& out);

// "a=1&b=x%20y" -> its fields (the first of repeated names wins); false when a name or value
// is not UTF-8 once decoded.
bool parseForm(const std::string& body, std::map<std::string, std::string>& fields);

bool isUtf8(const std::string& text);
// Characters, counting each UTF-8 sequence once.
size_t characters(const std::string& utf8);

}  // namespace requestbody
