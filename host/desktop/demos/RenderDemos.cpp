#include "host/desktop/demos/RenderDemos.h"

#include "host/desktop/demos/ClippingDemo.h"
#include "host/desktop/demos/ParticlesDemo.h"
#include "host/desktop/demos/SkinsDemo.h"
#include "host/desktop/demos/SpritesDemo.h"
#include "host/desktop/demos/TextDemo.h"
#include "host/desktop/demos/UiDemoScenes.h"

engine::Scene* createRenderDemo(const std::string& name) {
    if (name == "sprites") return SpritesDemo::create();
    if (name == "text") return TextDemo::create();
    if (name == "particles") return ParticlesDemo::create();
    if (name == "clipping") return ClippingDemo::create();
    if (name == "skins") return SkinsDemo::create();
    return UiDemoScenes::create(name);
}
