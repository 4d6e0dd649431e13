#pragma once

namespace engine {
class Scene;
}

// The game's messages over the title: the quit question as an alert, and a toast below it.
struct MessagesDemo {
    static engine::Scene* create();
};
