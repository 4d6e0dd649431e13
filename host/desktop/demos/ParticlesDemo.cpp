/*
 * Fills one scene with particle emitters from two sources: effect files loaded by path, and two
 * emitters configured in code that draw with a generated dot. init builds everything; afterwards
 * the repeating actions on the scene keep adding short bursts. An effect file that cannot be
 * loaded is skipped, and the rest still appears.
 */
#include "host/desktop/demos/ParticlesDemo.h"

#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/text/Label.h"
#include "host/desktop/demos/DemoAssets.h"

using namespace engine;

ParticlesDemo* ParticlesDemo::create() {
    return createWith<ParticlesDemo>();
}

bool ParticlesDemo::init() {
    if (!Scene::init()) return false;
    const Size size = getContentSize();
    addChild(LayerColor::create({10, 12, 24, 255}, size.width, size.height), -10);

    if (auto* back = ParticleSystemQuad::create("particle/back_effect5.plist")) {
        back->setPosition(size.width / 2, size.height / 2);
        addChild(back, -5);
    }
    // Finite bursts, restarted every second at new places.
    const char* bursts[2] = {"particle/block_break_effect.plist", "particle/snake_rm_effect.plist"};
    for (int i = 0; i < 2; ++i) {
        const char* file = bursts[i];
        const float x = size.width * (i == 0 ? 0.3f : 0.7f);
        // Captures by value, because the copies held by the repeating action run long after init
        // and this loop turn have ended.
        auto spawn = [this, file, x, size] {
            if (auto* p = ParticleSystemQuad::create(file)) {
                // A new emitter is added every second for each file, so without this the finished
                // ones would pile up as children.
                p->setAutoRemoveOnFinish(true);
                p->setPosition(x, size.height * 0.65f);
                addChild(p);
            }
        };
        // The sequence below starts with its delay, so this call provides the first burst at once.
        spawn();
        runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(1.f), CallFunc::create(spawn))));
    }
    // A built-in fountain, additive.
    ParticleConfig c;
    c.maxParticles = 300;
    // 150 particles a second living 2 seconds on average makes about 300 alive, which matches
    // maxParticles.
    c.emissionRate = 150;
    c.life = 2.f;
    c.lifeVar = 0.5f;
    c.angle = 90;
    c.angleVar = 15;
    c.speed = 420;
    c.speedVar = 60;
    c.gravity = {0, -380};
    c.startSize = 30;
    c.startSizeVar = 10;
    c.endSize = 6;
    c.startColor = {0.3f, 0.6f, 1.f, 1.f};
    c.endColor = {0.9f, 0.2f, 1.f, 0.f};
    c.blend = BlendFunc::ADDITIVE;
    if (auto* fountain = ParticleSystemQuad::create(c, DemoAssets::dot(32))) {
        fountain->setPosition(size.width / 2, 80.f);
        addChild(fountain);
    }
    // A ring emitter in radius mode.
    ParticleConfig r = c;
    // The rest carries over from the fountain's settings, including its additive blend and sizes.
    // At 150 a second and 1.5 seconds of life, about 225 are alive, within the copied limit of
    // 300.
    r.mode = ParticleConfig::Mode::Radius;
    r.startRadius = 150;
    r.endRadius = 20;
    r.rotatePerSecond = 120;
    // A variance of 180 either side of the angle spreads the particles round the full circle.
    r.angleVar = 180;
    r.life = 1.5f;
    r.startColor = {1.f, 0.8f, 0.2f, 1.f};
    r.endColor = {1.f, 0.2f, 0.1f, 0.f};
    if (auto* ring = ParticleSystemQuad::create(r, DemoAssets::dot(32))) {
        ring->setPosition(size.width / 2, size.height * 0.35f);
        addChild(ring);
    }
    Label* l = Label::createWithSystemFont("Particles", "Helvetica-Bold", 40);
    l->setPosition(size.width / 2, size.height - 50.f);
    addChild(l, 10);
    return true;
}
