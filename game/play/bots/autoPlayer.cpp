#include "game/play/bots/autoPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/play/model/gameLayer.h"
#include "game/play/model/spBlock.h"
#include "game/play/model/spBlockLine.h"
#include "game/play/model/spItemBlock.h"
#include "game/play/model/spSnake.h"

namespace {

constexpr float MAX_SWIPE_PER_FRAME = 24.0f;
constexpr float SETTLED = 2.0f;
constexpr int LOOK_AHEAD_LINES = 4;
constexpr int STALL_FRAMES = 30;
constexpr int HANDS_OFF_FRAMES = 360;

}  // namespace

autoPlayer::autoPlayer(gameLayer* field, TouchSink sink) : field_(field), sink_(std::move(sink)) {}

void autoPlayer::touch(Phase phase) {
    if (sink_) {
        sink_(phase, TOUCH_ID, finger_);
        return;
    }
    switch (phase) {
        case Phase::Began:
            field_->onTouchBegan(TOUCH_ID, finger_);
            break;
        case Phase::Moved:
            field_->onTouchMoved(TOUCH_ID, finger_);
            break;
        case Phase::Ended:
            field_->onTouchEnded(TOUCH_ID, finger_);
            break;
    }
}

int autoPlayer::chooseColumn(float headY, int bodyCnt, float centreX) const {
    const float screenTop = field_->context().designSize.height;
    // The line whose row holds the heads: the highest line at or below them.
    const spBlockLine* rowLine = nullptr;
    for (const auto& [index, line] : spBlockLine::lines())
        if (line->getWorldPosition().y <= headY) rowLine = line;
    const int current = std::clamp(static_cast<int>(centreX / 128.0f), 0, 4);
    float best = -1e30f;
    int bestCol = current;
    for (int col = 0; col < 5; ++col) {
        float score = -std::fabs(static_cast<float>(col - current)) * 0.5f;
        // A bar in the row the heads are in closes the way to the columns behind it.
        if (const spBlockLine* row = rowLine) {
            for (int edge = std::min(col, current); edge < std::max(col, current); ++edge)
                if (row->isBarExists(edge)) score -= 5000.0f;
        }
        int seen = 0;
        for (const auto& [index, line] : spBlockLine::lines()) {
            const float y = line->getWorldPosition().y;
            // Only what is on screen and not yet behind the head.
            if (y < headY - 64.0f || y > screenTop) continue;
            if (seen++ >= LOOK_AHEAD_LINES) break;
            const float weight = 1.0f / static_cast<float>(seen);
            if (const spBlock* block = line->getBlockInstance(col)) {
                const float number = static_cast<float>(block->number);
                score -= (block->number >= bodyCnt ? 1000.0f + number : 2.0f * number) * weight;
            } else if (const spItemBlock* item = line->getItemInstance(col)) {
                if (item->isAttached())
                    score += (item->isFood() ? 3.0f * static_cast<float>(item->foodValue) : 20.0f) *
                             weight;
            }
        }
        if (score > best) {
            best = score;
            bestCol = col;
        }
    }
    return bestCol;
}

void autoPlayer::liftFinger() {
    if (!fingerDown_) return;
    touch(Phase::Ended);
    fingerDown_ = false;
}

void autoPlayer::moveFinger(float dx) {
    // A finger that would leave the screen is lifted and put down again in the middle.
    if (fingerDown_ && (finger_.x + dx < 0.0f || finger_.x + dx > 640.0f)) liftFinger();
    if (!fingerDown_) {
        finger_ = {320.0f, 300.0f};
        touch(Phase::Began);
        fingerDown_ = true;
    }
    finger_.x += dx;
    touch(Phase::Moved);
}

void autoPlayer::step() {
    if (field_ == nullptr || field_->paused || field_->snakes.empty()) {
        if (field_) liftFinger();
        return;
    }
    float headY = 0.0f;
    float sumX = 0.0f;
    int leaderBody = 0;
    for (const spSnake* snake : field_->snakes) {
        if (snake->position.y >= headY) {
            headY = snake->position.y;
            leaderBody = snake->bodyCnt;
        }
        sumX += snake->position.x;
    }
    const float centreX = sumX / static_cast<float>(field_->snakes.size());
    // Climbing shows as the head rising or the field scrolling down under it.
    const float climbed = headY - lastHeadY_ - field_->scrollDy;
    lastHeadY_ = headY;
    // Swiping while nothing climbs means a wall is in the way (and a swipe never breaks a
    // block): the player lets go for a while so the formation settles and breaks through.
    stalledFrames_ = (climbed < 0.01f && lastDx_ != 0.0f) ? stalledFrames_ + 1 : 0;
    if (handsOffFrames_ > 0) {
        --handsOffFrames_;
        lastDx_ = 0.0f;
        liftFinger();
        return;
    }
    if (stalledFrames_ > STALL_FRAMES) {
        stalledFrames_ = 0;
        handsOffFrames_ = HANDS_OFF_FRAMES;
        lastDx_ = 0.0f;
        liftFinger();
        return;
    }
    target_ = chooseColumn(headY, leaderBody, centreX);

    // The formation's centre goes to the column's centre, kept where the formation fits.
    const float span = static_cast<float>(field_->snakes.size() - 1) * 128.0f;
    const float wanted = std::clamp(static_cast<float>(target_) * 128.0f + 64.0f,
                                    16.0f + span * 0.5f, 624.0f - span * 0.5f);
    // In the field's touch steps, so the finger reads the same through any window.
    const float dx = gameLayer::touchStep(
        std::clamp(wanted - centreX, -MAX_SWIPE_PER_FRAME, MAX_SWIPE_PER_FRAME));
    // Already in the column: hands off, so the formation settles and blocks get broken.
    const int current = std::clamp(static_cast<int>(centreX / 128.0f), 0, 4);
    if (std::fabs(dx) < SETTLED || (target_ == current && std::fabs(wanted - centreX) < 24.0f)) {
        lastDx_ = 0.0f;
        liftFinger();
        return;
    }
    lastDx_ = dx;
    moveFinger(dx);
}
