#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/fwd.h>

// One member of a JSON object, with a default and fixed coercions shared by every reader of
// records, remote settings and server replies:
// - a missing member, a null `object` pointer, or an `object` that is not an object at all
//   (a "D" of 5, an array element of [1]) gives the default;
// - integer readers take numbers only when they are integers that fit (1.0 is a real and
//   gives the default) and read strings by their leading integer; booleans give the default.
// See the source for the full table.

std::string getJsonStringValue(const rapidjson::Value& object, const char* name,
                               const std::string& def);
int32_t getJsonInt32Value(const rapidjson::Value& object, const char* name, int32_t def);
int64_t getJsonInt64Value(const rapidjson::Value& object, const char* name, int64_t def);
uint32_t getJsonUint32Value(const rapidjson::Value& object, const char* name, uint32_t def);
uint64_t getJsonUint64Value(const rapidjson::Value& object, const char* name, uint64_t def);
double getJsonDoubleValue(const rapidjson::Value& object, const char* name, double def);
// Strings "t", "true", "y", "yes" / "f", "false", "n", "no" in any case; numbers: default.
bool getJsonBoolValue(const rapidjson::Value& object, const char* name, bool def);
// Read as getJsonInt32Value (default 0 or 1); any non-zero number is true.
bool getJsonBool2Value(const rapidjson::Value& object, const char* name, bool def);

std::string getJsonStringValue(const rapidjson::Value* object, const char* name,
                               const std::string& def);
int32_t getJsonInt32Value(const rapidjson::Value* object, const char* name, int32_t def);
int64_t getJsonInt64Value(const rapidjson::Value* object, const char* name, int64_t def);
uint32_t getJsonUint32Value(const rapidjson::Value* object, const char* name, uint32_t def);
uint64_t getJsonUint64Value(const rapidjson::Value* object, const char* name, uint64_t def);
double getJsonDoubleValue(const rapidjson::Value* object, const char* name, double def);
bool getJsonBoolValue(const rapidjson::Value* object, const char* name, bool def);
bool getJsonBool2Value(const rapidjson::Value* object, const char* name, bool def);
