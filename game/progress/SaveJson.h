#pragma once

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

// The writer and value types that the progress document's sections are written with and read
// from; one place to change when the record plumbing settles on another writer.
using SaveJsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;
using SaveJsonValue = rapidjson::Value;
