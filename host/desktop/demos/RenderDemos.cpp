/*
 * Maps demo names to the functions that build their scenes. One table serves both the listing and
 * the lookup, so a new demo needs only a new row and the right array size.
 */
#include "host/desktop/demos/RenderDemos.h"

#include <array>

#include "host/desktop/demos/ClippingDemo.h"
#include "host/desktop/demos/InputDemo.h"
#include "host/desktop/demos/MessagesDemo.h"
#include "host/desktop/demos/ParticlesDemo.h"
#include "host/desktop/demos/ServiceDemos.h"
#include "host/desktop/demos/SkinsDemo.h"
#include "host/desktop/demos/SpritesDemo.h"
#include "host/desktop/demos/TextDemo.h"
#include "host/desktop/demos/UiDemoScenes.h"

namespace {

// The size is written out: an extra row fails to compile, but a missing one would leave a null
// name that the lookup compares with. The lambdas are needed because a function returning
// SpritesDemo* does not convert to a pointer to one returning Scene*.
const std::array<DemoEntry, 14> kDemos = {{
    {"sprites", []() -> engine::Scene* { return SpritesDemo::create(); }},
    {"text", []() -> engine::Scene* { return TextDemo::create(); }},
    {"particles", []() -> engine::Scene* { return ParticlesDemo::create(); }},
    {"clipping", []() -> engine::Scene* { return ClippingDemo::create(); }},
    {"input", []() -> engine::Scene* { return InputDemo::create(); }},
    {"list", &UiDemoScenes::createList},
    {"buttons", &UiDemoScenes::createButtons},
    {"labels", &UiDemoScenes::createLabels},
    {"effects", &UiDemoScenes::createEffects},
    {"skins", []() -> engine::Scene* { return SkinsDemo::create(); }},
    {"messages", &MessagesDemo::create},
    {"house-ad", &ServiceDemos::createHouseAd},
    {"sign-in", &ServiceDemos::createSignIn},
    {"leaderboard", &ServiceDemos::createLeaderboard},
}};

}  // namespace

std::span<const DemoEntry> demoTable() {
    // The span only views the static table, so it stays valid and callers need not copy it.
    return kDemos;
}

engine::Scene* createRenderDemo(const std::string& name) {
    for (const DemoEntry& demo : kDemos)
        if (name == demo.name) return demo.create();
    return nullptr;
}
