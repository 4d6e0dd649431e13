/*
 * Sends screen events through the analytics functions into a file in a temporary folder, then
 * reads the file back and parses each line as JSON.
 */
#include "platform/firebase/AnalyticsLog.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

TEST(AnalyticsLog, ScreenEventsAreAppendedAsOneJsonObjectALine) {
    testsupport::TempFolder folder;
    firebase::analytics::SetCurrentScreen("dropped", "x");  // no file yet: nothing written
    firebase::analytics::setLogFile(folder.file("analytics.jsonl"));
    firebase::analytics::SetCurrentScreen("DS:START", "Zandoriks");
    firebase::analytics::SetCurrentScreen("quote \" and\nnewline", "Zandoriks");
    firebase::analytics::setLogFile("");

    std::istringstream lines(folder.read("analytics.jsonl"));
    std::vector<std::string> screens;
    // The second screen name holds a line break. If it were written raw, getline would cut that
    // record in two and the first half would fail to parse.
    for (std::string line; std::getline(lines, line);) {
        rapidjson::Document doc;
        ASSERT_FALSE(doc.Parse(line.c_str()).HasParseError()) << line;
        EXPECT_TRUE(doc["t"].IsNumber());
        EXPECT_STREQ(doc["class"].GetString(), "Zandoriks");
        screens.push_back(doc["screen"].GetString());
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"DS:START", "quote \" and\nnewline"}));
}

}  // namespace
