/*
 * Exercises the texture and program caches through their shared instances, using temporary picture
 * files and captured log lines. Because the instances outlive a test, the texture tests empty the
 * cache when they finish, and one that counts entries also empties it at the start. Lifetimes rest
 * on reference counts: a new texture is also held by the autorelease pool until that is cleared,
 * which decides when the cache may drop it. The rest checks input that must be refused and
 * programs created without a GL context.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/TempAssets.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(TextureCache, LoadsOncePerFileKeysByNameAndRemoves) {
    test::TempAssets assets;
    // Red rises by 100 per column (0, 100, 200), so a pixel's value tells which column it came
    // from and still fits in a byte.
    ASSERT_TRUE(assets.writePng("image/a.png", 3, 2, [](int x, int) {
        return Color4B{static_cast<uint8_t>(x * 100), 0, 0, 255};
    }));
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* a = cache.addImage("image/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 3);
    EXPECT_EQ(a->getPixels()[4], 100);  // second pixel's red, top row first
    EXPECT_EQ(cache.addImage("image/a.png"), a);
    EXPECT_EQ(cache.getTextureForKey("image/a.png"), a);

    const uint8_t px[4] = {1, 2, 3, 4};
    Texture2D* b = Texture2D::createWithRGBA(1, 1, px, 4);
    // A texture made in memory can be stored under a key that names no file.
    cache.addTexture("made", b);
    EXPECT_EQ(cache.getTextureForKey("made"), b);
    cache.removeTextureForKey("image/a.png");
    EXPECT_EQ(cache.getTextureForKey("image/a.png"), nullptr);
    // Removal by pointer has to find the entry itself, since the key "made" is not passed.
    cache.removeTexture(b);
    EXPECT_EQ(cache.getTextureForKey("made"), nullptr);

    testsupport::LogCapture log;
    EXPECT_EQ(cache.addImage("image/none.png"), nullptr);
    EXPECT_TRUE(log.contains("none.png"));
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST(TextureCache, DropsOnlyTheTexturesNothingElseHoldsAndLoadsThemAgainWhenAsked) {
    test::TempAssets assets;
    const auto grey = [](int, int) { return Color4B{90, 90, 90, 255}; };
    ASSERT_TRUE(assets.writePng("image/kept.png", 2, 2, grey));
    ASSERT_TRUE(assets.writePng("image/closed.png", 2, 2, grey));
    TextureCache& cache = TextureCache::getInstance();
    // Textures left by an earlier test would upset the count of two expected below.
    cache.removeAllTextures();
    Texture2D* kept = cache.addImage("image/kept.png");
    Texture2D* closed = cache.addImage("image/closed.png");
    ASSERT_TRUE(kept && closed);
    // Still waiting for the frame's end to be let go by their maker: nothing is unused yet.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 2u);

    kept->retain();  // a sprite on screen
    // Clearing the pool drops the makers' references. After that closed is held by the cache
    // alone, while kept still has the reference taken above. The closed pointer must not be used
    // past the next call.
    AutoreleasePool::getInstance().clear();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("image/kept.png"), kept);
    EXPECT_EQ(cache.getTextureForKey("image/closed.png"), nullptr);
    Texture2D* again = cache.addImage("image/closed.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixels()[0], 90);
    // Balances the retain above, so the cache's own reference is the last one when it is emptied.
    kept->release();
    cache.removeAllTextures();
}

TEST(TextureCache, TakesThePixelsDecodedInTheBackground) {
    test::TempAssets assets;
    const auto red = [](int, int) { return Color4B{200, 0, 0, 255}; };
    ASSERT_TRUE(assets.writePng("image/early.png", 4, 4, red));
    TextureCache& cache = TextureCache::getInstance();
    // The request reads the file now, and addImage later takes the decoded result. The picture is
    // then overwritten with a 2 x 2 blue one, so a width of 4 and a red of 200 prove that the
    // first contents were used.
    cache.decodeInBackground("image/early.png");
    cache.decodeInBackground("image/early.png");  // one decoding per file
    // The file was read when asked for; what is on disk now does not matter any more.
    ASSERT_TRUE(assets.writePng("image/early.png", 2, 2, [](int, int) {
        return Color4B{0, 0, 200, 255};
    }));
    Texture2D* early = cache.addImage("image/early.png");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->getPixelsWide(), 4);
    EXPECT_EQ(early->getPixels()[0], 200);

    // A picture that fails in the background fails as it would have in the foreground.
    assets.writeText("image/broken.png", "not a picture");
    testsupport::LogCapture log;
    // The background request itself returns no error. The failure surfaces in addImage, as a null
    // result and a log line naming the file.
    cache.decodeInBackground("image/broken.png");
    EXPECT_EQ(cache.addImage("image/broken.png"), nullptr);
    EXPECT_TRUE(log.contains("broken.png"));
    cache.decodeInBackground("image/missing.png");  // nothing to decode: addImage reports it
    EXPECT_EQ(cache.addImage("image/missing.png"), nullptr);
    EXPECT_TRUE(log.contains("missing.png"));
    cache.removeAllTextures();
}

TEST(Texture2D, RefusesBadSizesAndShortPixelData) {
    testsupport::LogCapture log;
    const uint8_t px[8] = {};
    EXPECT_EQ(Texture2D::createWithRGBA(0, 1, px, 8), nullptr);
    EXPECT_EQ(Texture2D::createWithRGBA(2, 2, px, 8), nullptr);  // needs 16 bytes
    EXPECT_EQ(Texture2D::createWithRGBA(2, 1, nullptr, 8), nullptr);
    EXPECT_EQ(Texture2D::createRenderTarget(-4, 4), nullptr);
    // One line for each of the four refusals above: zero width, too few bytes, no pixels and a
    // negative size.
    EXPECT_EQ(log.lines().size(), 4u);
    // 2 x 1 pixels at 4 bytes each need exactly the 8 bytes given. An update with 4 bytes is too
    // short for the same texture and is refused without replacing it.
    Texture2D* ok = Texture2D::createWithRGBA(2, 1, px, 8);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->updatePixels(px, 4));
}

TEST(GLProgramCache, KeepsProgramsByNameWithTheirUniformsAndKeepsTheStandardOnes) {
    GLProgramCache& cache = GLProgramCache::getInstance();
    ASSERT_NE(cache.getGLProgram(GLProgramCache::POSITION_TEXTURE_COLOR), nullptr);
    // Without a context the sources wait for their first use.
    GLProgram* p = GLProgram::createWithByteArrays("void main(){}", "void main(){}");
    ASSERT_NE(p, nullptr);
    // A uniform can be set before the program has been compiled. The cache hands back this same
    // object, so values set on it travel with it.
    p->setUniformFloat("arg1", 0.5f);
    cache.addGLProgram(p, "ShaderType::Grayscale");
    EXPECT_EQ(cache.getGLProgram("ShaderType::Grayscale"), p);
    EXPECT_EQ(cache.getGLProgram("ShaderType::Sepia"), nullptr);
    // removeAll forgets programs added by name, but the standard ones must still be there for
    // ordinary drawing.
    cache.removeAll();
    EXPECT_EQ(cache.getGLProgram("ShaderType::Grayscale"), nullptr);
    EXPECT_NE(cache.getGLProgram(GLProgramCache::POSITION_TEXTURE_COLOR), nullptr);
    EXPECT_EQ(GLProgram::createWithByteArrays("", "void main(){}"), nullptr);
}

}  // namespace
}  // namespace engine
