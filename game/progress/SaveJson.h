#pragma once

#include <rapidjson/document.h>

#include "_common/RecordJsonWriter.h"

// The writer and value types the progress document's sections are written with and read from.
using SaveJsonWriter = RecordJsonWriter;
using SaveJsonValue = rapidjson::Value;
