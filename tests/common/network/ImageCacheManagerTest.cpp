/*
 * Tests the picture cache, in memory and on disk, and the sprite that loads through it. The cache
 * is a singleton, so the fixture clears it and points the writable path at a temporary folder for
 * each test. The sprite tests add a local server and redirect the HTTP client's answers into a
 * queue, where they wait until the test pumps or discards them. The number of pending loads and
 * the sprite's reference count then show whether a load has let go.
 */
#include "_common/network/ImageCacheManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <chrono>
#include <thread>

#include "_common/PathManager.h"
#include "_common/network/AsyncSprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Sprite.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MainQueue.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Fills all 16 bytes, 4 pixels of 4 channels, with the given value, so alpha gets it too and not
// just red.
std::vector<char> pngBytes(uint8_t red) {
    engine::Image image;
    image.initWithRgba(2, 2, std::vector<uint8_t>(16, red));
    const std::vector<uint8_t> png = image.encodePng();
    // Copies the bytes through an iterator pair, since the encoder yields unsigned bytes and the
    // cache takes char.
    return {png.begin(), png.end()};
}

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before it is replaced, so TearDown() can restore the path for other tests in the
        // process.
        saved = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(folder.file("data/"));
        cache = ImageCacheManager::getInstance();
        // The singleton still holds the images of earlier tests, which would answer lookups in
        // this one.
        cache->clear();
    }
    void TearDown() override { engine::FileUtils::getInstance()->setWritablePath(saved); }

    testsupport::TempFolder folder;
    ImageCacheManager* cache = nullptr;
    std::string saved;
};

TEST_F(ImageCacheTest, EveryUrlGetsItsOwnPlainFileInTheCacheFolder) {
    const std::string folderPath = PathManager::getInstance()->getCachePath();
    // The first two addresses differ only in one separator, the next two try to climb out of the
    // folder, and the last is far longer than a file name may be on common file systems.
    const std::vector<std::string> urls = {"https://host/a/b.png", "https://host/a:b.png", "..",
                                           "../../etc/passwd", "http://h/" + std::string(500, 'x')};
    std::set<std::string> names;
    for (const std::string& url : urls) {
        const std::string path = cache->getLocalFileNameFromUrl(url);
        // Searching backwards from position 0 tests for a prefix. It is fatal because substr()
        // below throws if the path is shorter than the folder.
        ASSERT_EQ(path.rfind(folderPath, 0), 0u) << url;
        // The folder path has to end in a slash; otherwise the name would begin with one and fail
        // the next check.
        const std::string name = path.substr(folderPath.size());
        EXPECT_EQ(name.find('/'), std::string::npos) << url;
        // Rules out "." and ".." as well as hidden files.
        EXPECT_NE(name[0], '.') << url;
        EXPECT_LT(name.size(), 120u) << url;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), urls.size());  // "/" and ":" alike no longer collide
}

TEST_F(ImageCacheTest, OnlyPicturesAreKeptAndABrokenFileIsReplaced) {
    const std::string url = "https://host/icons/app.png";
    const std::vector<char> junk = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    // The bytes must decode as a picture before anything is written, so a failed save leaves no
    // file.
    EXPECT_FALSE(cache->saveLocalCacheFileFromUrl(url, &junk));
    EXPECT_FALSE(cache->isExistLocalCacheFileFromUrl(url));
    const std::vector<char> good = pngBytes(200);
    EXPECT_TRUE(cache->saveLocalCacheFileFromUrl(url, &good));
    auto image = cache->getLocalCacheImageFromUrl(url);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 2u);

    // A file damaged on disk reads as missing, goes, and the next save writes it again.
    std::ofstream(cache->getLocalFileNameFromUrl(url), std::ios::binary | std::ios::trunc) << "x";
    // Reading has a side effect: a file that does not decode is deleted. The existence check
    // therefore has to come after this call.
    EXPECT_EQ(cache->getLocalCacheImageFromUrl(url), nullptr);
    EXPECT_FALSE(cache->isExistLocalCacheFileFromUrl(url));
    EXPECT_TRUE(cache->saveLocalCacheFileFromUrl(url, &good));
    EXPECT_NE(cache->getLocalCacheImageFromUrl(url), nullptr);
    cache->removeLocalCacheFileFromUrl(url);
    EXPECT_FALSE(cache->isExistLocalCacheFileFromUrl(url));
}

TEST_F(ImageCacheTest, KeptImagesAndFailedKeys) {
    auto image = std::make_shared<engine::Image>();
    image->initWithRgba(1, 1, {1, 2, 3, 4});
    cache->addImage(image, "u1");
    // Compares pointers, so the cache must return the same image object and not a copy.
    EXPECT_EQ(cache->getImageFromUrl("u1"), image);
    // A null image is accepted for a key, and looking it up gives null, the same answer as for an
    // unknown key.
    cache->addImage(nullptr, "u2");
    EXPECT_EQ(cache->getImageFromUrl("u2"), nullptr);
    cache->clear();
    EXPECT_EQ(cache->getImageFromUrl("u1"), nullptr);
}

class AsyncSpriteTest : public ImageCacheTest {
protected:
    void SetUp() override {
        // The base goes first, so files are already redirected to the temporary folder when loads
        // begin.
        ImageCacheTest::SetUp();
        // The number in the path becomes the value of each pixel byte: icon/20.png yields a
        // picture filled with 20.
        server.routes().Get("/icon/(\\d+).png", [this](const httplib::Request& req,
                                                       httplib::Response& res) {
            // Handlers run on server threads while the test reads the counter, hence the atomic.
            ++requests;
            const std::vector<char> png = pngBytes(static_cast<uint8_t>(std::stoi(req.matches[1])));
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        server.routes().Get("/broken.png", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            // Status and content type look right, so only decoding can reveal that this is no
            // picture.
            res.set_content("garbage", "image/png");
        });
        ASSERT_TRUE(server.start());
        // Answers are queued instead of run on the network thread, so callbacks happen on the
        // test's thread and only while it pumps.
        engine::HttpClient::getInstance()->setDispatcher(
            [this](std::function<void()> task) { queue.post(std::move(task)); });
    }
    void TearDown() override {
        // The dispatcher captures this fixture, so the client has to go while the queue still
        // exists. Clearing the pool then frees autoreleased objects before the path is restored.
        engine::HttpClient::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
        ImageCacheTest::TearDown();
    }

    testsupport::LocalHttpServer server;
    testsupport::MainQueue queue;
    std::atomic<int> requests{0};
};

TEST_F(AsyncSpriteTest, TwoQuickLoadsShowTheSecondAndTheFirstAnswerIsDropped) {
    AsyncSprite* sprite = AsyncSprite::create();
    ASSERT_NE(sprite, nullptr);
    // create() leaves the sprite to the autorelease pool; this reference keeps it alive when the
    // pool is cleared.
    sprite->retain();
    std::vector<std::string> reports;
    const std::string first = server.url("/icon/10.png");
    const std::string second = server.url("/icon/20.png");
    sprite->loadUrlImageWithFileCache2(
        first, [&](AsyncSprite*, bool ok) { reports.push_back(ok ? "1 ok" : "1 failed"); });
    sprite->loadUrlImageWithFileCache2(
        second, [&](AsyncSprite*, bool ok) { reports.push_back(ok ? "2 ok" : "2 failed"); });
    // The replaced load still counts until its answer has arrived.
    EXPECT_EQ(sprite->getPendingLoads(), 2);
    // Waits for both loads to end and not for the first report, since the dropped answer makes
    // none.
    EXPECT_TRUE(queue.pumpUntil([&] { return sprite->getPendingLoads() == 0; }));
    EXPECT_EQ(reports, (std::vector<std::string>{"2 ok"}));
    ASSERT_NE(sprite->getImageSprite(), nullptr);
    EXPECT_TRUE(sprite->getImageSprite()->isVisible());
    // Only the shown picture went into the cache folder; a second load needs no request.
    EXPECT_FALSE(ImageCacheManager::getInstance()->isExistLocalCacheFileFromUrl(first));
    EXPECT_TRUE(ImageCacheManager::getInstance()->isExistLocalCacheFileFromUrl(second));
    // Taken before the third load, to show that it causes no request.
    const int before = requests;
    bool cachedOk = false;
    sprite->loadUrlImageWithFileCache2(second, [&](AsyncSprite*, bool ok) { cachedOk = ok; });
    EXPECT_TRUE(cachedOk);  // at once, from the file
    EXPECT_EQ(sprite->getPendingLoads(), 0);
    EXPECT_EQ(requests, before);
    // Every load let go of the sprite again: this is the last reference.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
    sprite->release();
}

TEST_F(AsyncSpriteTest, ABrokenPictureReportsFailureAndIsNotKept) {
    AsyncSprite* sprite = AsyncSprite::create();
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    // Empty means not called yet, which a plain bool could not tell from a reported failure.
    std::optional<bool> result;
    const std::string url = server.url("/broken.png");
    sprite->loadUrlImageWithFileCache2(url, [&](AsyncSprite*, bool ok) { result = ok; });
    EXPECT_TRUE(queue.pumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_FALSE(ImageCacheManager::getInstance()->isExistLocalCacheFileFromUrl(url));
    // The report may come before the load is counted off, so this is waited for separately.
    EXPECT_TRUE(queue.pumpUntil([&] { return sprite->getPendingLoads() == 0; }));
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
    // Without an address there is nothing to fetch: failure at once, nothing held.
    result.reset();
    sprite->loadUrlImageWithFileCache2("", [&](AsyncSprite*, bool ok) { result = ok; });
    // The queue is not pumped in between, so the callback must have run inside the call.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(sprite->getPendingLoads(), 0);
    sprite->release();
}

TEST_F(AsyncSpriteTest, AnAnswerDroppedUnhandledStillLetsGoOfTheSprite) {
    // A scene change or a shutdown clears the main thread's queue with answers still in it.
    AsyncSprite* sprite = AsyncSprite::create();
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    bool called = false;
    sprite->loadUrlImageWithFileCache2(server.url("/icon/30.png"),
                                       [&](AsyncSprite*, bool) { called = true; });
    EXPECT_EQ(sprite->getPendingLoads(), 1);
    // Waits without pumping, because pumping would handle the very answer that has to be dropped.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (queue.size() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(queue.discard(), 1);
    EXPECT_FALSE(called);
    engine::AutoreleasePool::getInstance().clear();  // the request itself goes at frame end
    // The callback never ran, so the count can only have been lowered as the dropped answer and
    // its request were destroyed.
    EXPECT_EQ(sprite->getPendingLoads(), 0);
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
    sprite->release();
}

}  // namespace
