#include "game/screens/screenKit.h"

#include "_common/LocalizeManager.h"
#include "_common/SoundManager.h"
#include "engine/ui/Widget.h"
#include "game/flow/registerGameSounds.h"

namespace screenKit {

void playClick() {
    SoundManager::getInstance()->playEffect(SoundManager::NORMAL, SFX_CLICK, false, 1.0f);
}

void onRelease(engine::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    widget->addTouchEventListener(
        [action = std::move(action)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED && action) action();
        });
}

std::string text(const char* key) {
    const char* found = LocalizeManager::getInstance()->getString(key);
    return found ? found : key;
}

}  // namespace screenKit
