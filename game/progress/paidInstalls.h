#pragma once

#include <set>
#include <string>

#include "_common/Singleton.h"
#include "game/progress/SaveJson.h"

// The promoted apps whose install reward is in the player's jewels, kept in the progress
// document ("PaidInstalls") so that the jewels and the mark that they were paid reach the disk
// in one replacement of one file. The notices file records the payment only after that, so a
// crash in between finds the mark at the next start and pays nothing twice.
class paidInstalls : public Singleton<paidInstalls> {
public:
    [[nodiscard]] bool isPaid(const std::string& appId) const { return apps.count(appId) != 0; }
    void markPaid(const std::string& appId) { apps.insert(appId); }

    void writeJsonData(SaveJsonWriter& writer) const;
    // A document without the member (from before it existed) has paid nothing yet.
    void readJsonData(const SaveJsonValue& value);

    std::set<std::string> apps;
};
