/*
 * Checks how the services server hands out a folder of web page files beside its own routes:
 * content types, isolation headers, gzip and the refusal of paths that leave the folder. The
 * fixture fills a temporary page folder, puts a file just outside it as bait, and starts a server
 * on a separate data folder. Tests may add files while the server runs, and they unpack compressed
 * bodies themselves to see which content was really sent.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "server/ServicesServer.h"
#include "server/WebPage.h"
#include "tests/support/TempFolder.h"

namespace {

// Unpacks a whole gzip body in one call. Output is capped at 1 MiB; a damaged, truncated or larger
// body comes back as "<corrupt>", so a comparison with the expected text fails.
std::string gunzip(const std::string& packed) {
    z_stream z{};
    // 15 is the largest window, and adding 16 makes zlib expect a gzip header and trailer instead
    // of its own format.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
    std::string out(1 << 20, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return result == Z_STREAM_END ? out : "<corrupt>";
}

class WebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(page.path() + "page");
        page.write("page/index.html", "<!doctype html><title>Zandoriks</title>");
        // The length is given because the literal starts with a NUL, where a plain string would
        // end. The file is 4 + 3000 = 3004 bytes, a size the compression test relies on.
        page.write("page/zandoriks.wasm", std::string("\0asm", 4) + std::string(3000, 'x'));
        page.write("page/zandoriks.js", "var Module;");
        page.write("secret.txt", "outside the page");
        // The web root is set before the server starts.
        server.setWebRoot(page.path() + "page");
        ASSERT_TRUE(server.start(data.file("services.db")));
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
        client->set_read_timeout(5, 0);
    }

    testsupport::TempFolder page;
    testsupport::TempFolder data;
    ServicesServer server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(WebPageTest, ServesThePageWithTypesAndIsolationBesideTheServices) {
    struct Case {
        const char* path;
        const char* type;
    };
    const Case cases[] = {
        {"/", "text/html; charset=utf-8"},
        {"/index.html", "text/html; charset=utf-8"},
        {"/zandoriks.wasm", "application/wasm"},
        {"/zandoriks.js", "text/javascript; charset=utf-8"},
    };
    for (const Case& c : cases) {
        auto r = client->Get(c.path);
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, 200) << c.path;
        EXPECT_EQ(r->get_header_value("Content-Type"), c.type) << c.path;
        // Browsers treat a page as cross-origin isolated only with both headers, and shared memory
        // for WebAssembly threads depends on that.
        EXPECT_EQ(r->get_header_value("Cross-Origin-Opener-Policy"), "same-origin") << c.path;
        EXPECT_EQ(r->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp") << c.path;
    }
    // The services keep their routes.
    auto rc = client->Get("/rc");
    ASSERT_TRUE(rc);
    EXPECT_EQ(rc->status, 200);
    EXPECT_NE(rc->body.find("rewards_val"), std::string::npos);
}

TEST_F(WebPageTest, CompressesForBrowsersThatTakeGzipPreferringAFreshPrecompressedCopy) {
    httplib::Headers gzipOk{{"Accept-Encoding", "gzip, deflate"}};
    // The client inflates what it gets; the header tells whether it came compressed.
    client->set_decompress(false);
    auto plain = client->Get("/zandoriks.wasm");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    EXPECT_EQ(plain->body.size(), 3004u);

    auto onTheFly = client->Get("/zandoriks.wasm", gzipOk);
    ASSERT_TRUE(onTheFly);
    EXPECT_EQ(onTheFly->get_header_value("Content-Encoding"), "gzip");
    // 3000 equal bytes pack down to a tiny fraction, so a body near 3004 bytes would mean that it
    // was labelled gzip but not compressed.
    EXPECT_LT(onTheFly->body.size(), 200u);
    EXPECT_EQ(gunzip(onTheFly->body), plain->body);

    page.write("page/zandoriks.data", std::string(5000, 'd'));
    // The copy deliberately unpacks to other text than its file, so the reply reveals which of the
    // two was served. It is written second so that it is not older than the file.
    page.write("page/zandoriks.data.gz", webPage::gzip("packed ahead"));
    auto packed = client->Get("/zandoriks.data", gzipOk);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(gunzip(packed->body), "packed ahead");

    // A copy older than its file is stale: the file itself goes out.
    const auto now = std::filesystem::last_write_time(page.file("page/zandoriks.data"));
    // Only the copy's time changes, not its content, so getting the 5000 bytes back shows that age
    // alone ruled it out.
    std::filesystem::last_write_time(page.file("page/zandoriks.data.gz"),
                                     now - std::chrono::hours(1));
    auto fresh = client->Get("/zandoriks.data", gzipOk);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(gunzip(fresh->body), std::string(5000, 'd'));

    // Text is compressed too, once.
    auto script = client->Get("/zandoriks.js", gzipOk);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->get_header_value("Content-Encoding"), "gzip");
    // One unpacking must give the script itself; a body compressed twice would still be gzip data
    // here.
    EXPECT_EQ(gunzip(script->body), "var Module;");
}

TEST_F(WebPageTest, RefusesPathsOutsideThePageAndWhatIsNotARegularFile) {
    // The link lies inside the page folder but leads out of it, so checking the request path alone
    // would not catch it.
    std::filesystem::create_symlink(page.file("secret.txt"), page.file("page/link.txt"));
    std::filesystem::create_directory(page.file("page/folder"));
    // %2e%2e decodes to ".." and %00 to a NUL byte, so the escaped forms must be refused like
    // plain ones. The folder exists but is no file, with or without the final slash.
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/link.txt", "/folder",
                             "/.hidden", "/missing.js", "/a%00b", "/folder/"}) {
        auto r = client->Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
        // The status alone is not enough: the body must not carry the outside file's text either.
        EXPECT_EQ(r->body.find("outside the page"), std::string::npos) << path;
    }
}

}  // namespace
