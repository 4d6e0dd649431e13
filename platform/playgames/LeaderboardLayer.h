#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/LayerColor.h"
#include "platform/playgames/GamesService.h"

// The leaderboard screen: the best scores, the player's own row highlighted, and a close
// button; swallows the touches below.
class LeaderboardLayer : public engine::LayerColor {
public:
    static LeaderboardLayer* create(const std::vector<gpg::LeaderboardEntry>& entries,
                                    const std::string& ownPlayerId);
    bool initWithEntries(const std::vector<gpg::LeaderboardEntry>& entries,
                         const std::string& ownPlayerId);

    void close();
    // Index of the highlighted row; -1 when the player is not listed.
    [[nodiscard]] int ownRow() const { return _ownRow; }
    [[nodiscard]] int rowCount() const { return _rows; }

private:
    int _ownRow = -1;
    int _rows = 0;
    engine::Rect _closeArea;
};
