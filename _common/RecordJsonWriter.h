#pragma once

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

// The writer every record document is produced with (indent of zero characters); the codec
// compacts its output before encrypting (zipJson).
using RecordJsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;
