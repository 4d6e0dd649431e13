/*
 * Stores a best score, builds the node that shows it, and measures where its mark and number land
 * around the point it is placed at. Each case does this afresh with scores of one to eight digits,
 * so the centring has to hold while the number's width changes.
 */
#include <gtest/gtest.h>

#include "_common/ui/uiFontLabel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/screens/bestScore.h"
#include "tests/game/screens/screensFixture.h"

namespace {

class bestScoreLayout : public screensFixture {};

// Regression: the node's own size moved its children by half of it through the default
// centre anchor, so the pair sat left of and below the point it was placed at.
TEST_F(bestScoreLayout, TheMarkAndNumberAreCentredOnThePlacedPoint) {
    const struct {
        unsigned long long best;
        bool dark;
    } cases[] = {{0, false}, {7, true}, {123456, false}, {98765432, true}};
    for (const auto& c : cases) {
        // create takes only the dark flag, so the score has to be in gm before the node is built.
        gm->setHighScore(static_cast<long long>(c.best));
        engine::Node* parent = engine::Node::create();
        ASSERT_NE(parent, nullptr);
        bestScore* best = bestScore::create(c.dark);
        ASSERT_NE(best, nullptr);
        best->setPosition(320.f, 500.f);
        parent->addChild(best);
        engine::Sprite* mark = nullptr;
        for (engine::Node* child : best->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) mark = sprite;
        ASSERT_NE(mark, nullptr);
        // The parent is never moved, so world space matches its coordinates. Mapping two opposite
        // corners is enough as long as nothing is rotated.
        const auto inParent = [&](const engine::Rect& box) {
            const engine::Vec2 low = best->convertToWorldSpace({box.getMinX(), box.getMinY()});
            const engine::Vec2 high = best->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
            return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
        };
        const engine::Rect markBox = inParent(mark->getBoundingBox());
        const engine::Rect numberBox = inParent(best->getNumberLabel()->getBoundingBox());
        // The pair spans from the mark's left edge to the number's right edge: edges at 270 and
        // 370 average to 320.
        EXPECT_NEAR((markBox.getMinX() + numberBox.getMaxX()) * 0.5f, 320.f, 1.f) << c.best;
        EXPECT_NEAR(numberBox.getMidY(), 500.f, 1.f) << c.best;
        EXPECT_NEAR(markBox.getMidY(), 505.f, 1.f) << c.best;
    }
}

}  // namespace
