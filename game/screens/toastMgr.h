#pragma once

#include <deque>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"

// Short messages shown one after another in a bubble near the bottom of the screen.
class toastMgr : public engine::Ref {
public:
    struct ToastMessageData {
        std::string text;
        int fontSize = 25;
        engine::Color3B colour;
        float duration = 0.f;  // with the quarter seconds of fading in and out
    };

    toastMgr() = default;
    ~toastMgr() override;
    toastMgr(const toastMgr&) = delete;
    toastMgr& operator=(const toastMgr&) = delete;

    void showToast(const std::string& text, float duration, const engine::Color3B& colour);
    // The per-frame step (scheduled while messages wait).
    void update(float dt);
    // Drops the messages not shown yet.
    void clear() { messageQueue.clear(); }

    [[nodiscard]] const std::deque<ToastMessageData>& getQueue() const { return messageQueue; }
    [[nodiscard]] bool isScheduled() const { return scheduled; }

private:
    std::deque<ToastMessageData> messageQueue;
    float showTimer = 0.f;
    bool scheduled = false;
};
