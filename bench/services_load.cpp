// Load on the local services server over loopback, 16 keep-alive clients:
// - one server on SQLite, two servers sharing one SQLite file, three server processes sharing
//   one PostgreSQL: requests per second, p50/p99/max latency, and acknowledged writes missing
//   afterwards (must be 0);
// - each read route against a minimal cpp-httplib server answering the same JSON in the same
//   run: the ratio of their throughputs.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/ServicesServer.h"
#include "server/ServicesStore.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// Also the divisor of the port spread: with two ports each gets 8 clients, with three the first
// gets 6 and the others 5.
constexpr int kClients = 16;
// Per call of drive, shared by all clients. In the mixed load it gives 6400 requests of each of
// the five kinds.
constexpr int kRequests = 32000;

using Clock = std::chrono::steady_clock;

struct Figures {
    double seconds = 0;
    std::vector<double> latencies;  // ms, sorted
    int failed = 0;
    // Nearest rank rounded down, so `latencies` must already be sorted. With 32000 entries q = 0.5
    // reads index 15999, q = 0.99 index 31679 and q = 1.0 the last one, 31999; q above 1 would
    // read past the end.
    [[nodiscard]] double at(double q) const {
        return latencies.empty() ? 0.0 : latencies[static_cast<size_t>(q * (latencies.size() - 1))];
    }
    // Counts failed requests too, since each one fills a latency slot; read it together with
    // `failed`.
    [[nodiscard]] double perSecond() const { return latencies.size() / seconds; }
};

// Runs `kRequests` requests from kClients keep-alive clients, client c on ports[c % n];
// `send` makes request i on a client and says whether it was answered as it should be.
Figures drive(const std::vector<int>& ports,
              const std::function<bool(httplib::Client&, int, int)>& send) {
    Figures f;
    // Sized before any thread starts: clients write into their slots by index, and a reallocation
    // under them would break that.
    f.latencies.resize(kRequests);
    // Hands out request numbers. Each number goes to one client only, so the latency slots need no
    // lock, and a fast client simply takes more of them than a slow one.
    std::atomic<int> next{0};
    std::atomic<int> failed{0};
    // Taken before the threads exist, so the total time includes starting them and opening their
    // connections.
    const auto t0 = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // `c` is copied because the loop goes on changing it; everything else is captured by
        // reference and outlives the threads, which are joined below.
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", ports[static_cast<size_t>(c) % ports.size()]);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_connection_timeout(5, 0);
            client.set_read_timeout(10, 0);
            // Every client leaves on its first number at or past kRequests, so the counter ends
            // kClients above it.
            for (int i = next++; i < kRequests; i = next++) {
                const auto s = Clock::now();
                if (!send(client, c, i)) ++failed;
                // Failed requests are timed as well, so a timeout shows up in the high percentiles
                // and the maximum.
                f.latencies[static_cast<size_t>(i)] =
                    std::chrono::duration<double, std::milli>(Clock::now() - s).count();
            }
        });
    }
    for (auto& t : clients) t.join();
    f.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    f.failed = failed.load();
    // Sorted after the clock has stopped; `at` depends on this order.
    std::sort(f.latencies.begin(), f.latencies.end());
    return f;
}

// A status of 200 is not enough: a body holding the quoted word ERR also counts as a failure. The
// null check must come first, as a request that got no response has no body to read.
bool answered(const httplib::Result& r) {
    return r && r->status == 200 && r->body.find("\"ERR\"") == std::string::npos;
}

// A fifth each: install reports and tree writes (both checked afterwards), Remote Config, the
// promoted apps, the leaderboard. Each client counts up a key of its own in the tree: a
// read-change-write of the tree that loses another's shows as a count behind its last
// acknowledged value.
void mixedLoad(benchmark::State& state, const std::vector<int>& ports, const char* what) {
    std::atomic<int> installsAcked{0};
    std::atomic<int> writesAcked{0};
    // One slot per client, touched only by that client's thread during the load and read here
    // after drive has joined them all, so plain ints are enough.
    std::vector<int> sent(kClients, 0);
    std::vector<int> lastAcked(kClients, 0);
    Figures f;
    for (auto _ : state) {
        f = drive(ports, [&](httplib::Client& client, int c, int i) {
            // The kind depends on the request number, not on the client, so the mix stays even
            // however the numbers fall among the clients.
            switch (i % 5) {
                case 0: {
                    const bool ok = answered(client.Post(
                        "/api/pemtik/app_install/",
                        "AN=Zandoriks&OS=A&AID=com.kestrovanlind.app" + std::to_string(i % 7),
                        "application/x-www-form-urlencoded"));
                    if (ok) ++installsAcked;
                    return ok;
                }
                case 1:
                    return answered(client.Get("/rc"));
                case 2:
                    return answered(client.Get("/db/rcmd_apps/android"));
                case 3: {
                    // Counted up before the write and not taken back on failure, so a value is
                    // never sent twice and a later write always carries a larger one.
                    const int n = ++sent[static_cast<size_t>(c)];
                    const bool ok = answered(client.Put("/db/load/c" + std::to_string(c),
                                                        std::to_string(n), "application/json"));
                    // Only an acknowledged value is held against the server; a failed write leaves
                    // the earlier one as the expected minimum.
                    if (ok) ++writesAcked, lastAcked[static_cast<size_t>(c)] = n;
                    return ok;
                }
                default:
                    return answered(client.Get("/leaderboard/best?limit=10"));
            }
        });
    }
    // What is there afterwards, read back through the first server.
    httplib::Client reader("127.0.0.1", ports[0]);
    reader.set_read_timeout(30, 0);
    size_t installs = 0;
    std::string query = "/api/pemtik/installs";
    // Follows the pages: each answer's `next` becomes the `after` of the following query until a
    // page comes without one. An unreadable page ends the walk early, and the installs not read
    // then count as missing.
    for (;;) {
        auto r = reader.Get(query);
        rapidjson::Document doc;
        if (!r || doc.Parse(r->body.c_str()).HasParseError() || !doc.IsObject()) break;
        installs += doc["installs"].Size();
        if (!doc.HasMember("next")) break;
        query = "/api/pemtik/installs?after=" + std::to_string(doc["next"].GetInt64());
    }
    // Clamped at 0 because more may be stored than was acknowledged, for instance when a write
    // went through but its answer timed out. The clamp also keeps such a surplus from hiding
    // losses among the tree counters.
    int missing = std::max(0, installsAcked.load() - static_cast<int>(installs));
    rapidjson::Document counts;
    if (auto r = reader.Get("/db/load")) counts.Parse(r->body.c_str());
    for (int c = 0; c < kClients; ++c) {
        const std::string key = "c" + std::to_string(c);
        const bool there =
            counts.IsObject() && counts.HasMember(key.c_str()) && counts[key.c_str()].IsInt();
        // An absent or non-integer key counts as 0, so all of that client's acknowledged writes
        // are missing. With 400 acknowledged last and 397 stored, 3 are added.
        const int stored = there ? counts[key.c_str()].GetInt() : 0;
        missing += std::max(0, lastAcked[static_cast<size_t>(c)] - stored);
    }
    state.counters["req_per_s"] = f.perSecond();
    state.counters["p50_ms"] = f.at(0.50);
    state.counters["p99_ms"] = f.at(0.99);
    state.counters["max_ms"] = f.at(1.0);
    state.counters["failed"] = f.failed;
    state.counters["missing_writes"] = missing;
    std::fprintf(stderr,
                 "%s: %d clients, %d requests in %.2f s: %.0f req/s, p50 %.2f ms, p99 %.2f ms, "
                 "max %.1f ms, %d failed, %d of %d acknowledged writes missing\n",
                 what, kClients, kRequests, f.seconds, f.perSecond(), f.at(0.5), f.at(0.99),
                 f.at(1.0), f.failed, missing, installsAcked.load() + writesAcked.load());
    // Comes after the printout, so the figures of a failed run can still be read.
    if (f.failed || missing) state.SkipWithError("requests failed or writes were lost");
}

void BM_OneServerOnSqlite(benchmark::State& state) {
    // Declared before the server so that it is destroyed after it.
    testsupport::TempFolder folder;
    ServicesServer server;
    if (!server.start(folder.file("load.db"))) return state.SkipWithError("no server");
    mixedLoad(state, {server.port()}, "one server, SQLite");
}

void BM_TwoServersOnOneSqliteFile(benchmark::State& state) {
    testsupport::TempFolder folder;
    ServicesServer a, b;
    if (!a.start(folder.file("load.db")) || !b.start(folder.file("load.db")))
        return state.SkipWithError("no server");
    mixedLoad(state, {a.port(), b.port()}, "two servers, one SQLite file");
}

void BM_ThreeServerProcessesOnPostgres(benchmark::State& state) {
    testsupport::PostgresServer postgres;
    if (!postgres.ok()) return state.SkipWithError(postgres.why().c_str());
    const std::string url = postgres.newDatabase();
    // Declared after `postgres`, so the server processes are destroyed before the database they
    // use.
    std::vector<std::unique_ptr<testsupport::ServerProcess>> servers;
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
        servers.push_back(std::make_unique<testsupport::ServerProcess>(url, ZANDORIKS_SERVICES));
        if (servers.back()->port() <= 0) return state.SkipWithError("a server did not start");
        ports.push_back(servers.back()->port());
    }
    mixedLoad(state, ports, "three server processes, one PostgreSQL");
}

// The reference: cpp-httplib as it comes, answering each route with the body ours gives.
void BM_ReadRoutesAgainstReference(benchmark::State& state) {
    testsupport::TempFolder folder;
    ServicesServer ours;
    if (!ours.start(folder.file("load.db"))) return state.SkipWithError("no server");
    for (int i = 0; i < 10; ++i)
        ours.store().submitScore("best", {"p" + std::to_string(i), "P", i * 10}, "d");
    const char* routes[] = {"/rc", "/db/rcmd_apps/android", "/leaderboard/best?limit=10",
                            "/store/details?id=com.kestrovanlind.glowmoles"};
    httplib::Server reference;
    reference.set_tcp_nodelay(true);
    httplib::Client probe("127.0.0.1", ours.port());
    for (const char* route : routes) {
        auto r = probe.Get(route);
        if (!r) return state.SkipWithError("no answer");
        const std::string body = r->body;
        const std::string type = r->get_header_value("Content-Type");
        std::string path = route;
        path = path.substr(0, path.find('?'));
        // Body and type are captured by value, since the loop's locals are gone when requests
        // arrive. The path was cut at the question mark because httplib matches handlers on the
        // path without its query.
        reference.Get(path, [body, type](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, type.c_str());
        });
    }
    const int referencePort = reference.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop, hence the thread. Every early return lies above this
    // line, so no path leaves the thread unjoined.
    std::thread serving([&] { reference.listen_after_bind(); });
    while (!reference.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    double worstRatio = 1e9;
    for (auto _ : state) {
        for (const char* route : routes) {
            const auto get = [route](httplib::Client& c, int, int) {
                auto r = c.Get(route);
                return r && r->status == 200;
            };
            // The two servers are driven one after the other, not together, so they do not compete
            // for the cores. 18000 against 20000 requests per second gives a ratio of 0.9.
            const Figures mine = drive({ours.port()}, get);
            const Figures theirs = drive({referencePort}, get);
            const double ratio = mine.perSecond() / theirs.perSecond();
            worstRatio = std::min(worstRatio, ratio);
            std::fprintf(stderr,
                         "%s: ours %.0f req/s (p50 %.2f, p99 %.2f, max %.1f ms, %d failed), "
                         "reference %.0f req/s (p50 %.2f, p99 %.2f, max %.1f ms, %d failed): "
                         "ratio %.2f\n",
                         route, mine.perSecond(), mine.at(0.5), mine.at(0.99), mine.at(1.0),
                         mine.failed, theirs.perSecond(), theirs.at(0.5), theirs.at(0.99),
                         theirs.at(1.0), theirs.failed, ratio);
        }
    }
    state.counters["worst_ratio"] = worstRatio;
    // Must precede the join, which would otherwise wait forever.
    reference.stop();
    serving.join();
}

// One iteration is already a full load of kRequests. Real time is used because the work happens in
// other threads while the benchmark's own mostly waits.
BENCHMARK(BM_OneServerOnSqlite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TwoServersOnOneSqliteFile)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ThreeServerProcessesOnPostgres)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Its single iteration makes 256000 requests: four routes, two servers, 32000 each.
BENCHMARK(BM_ReadRoutesAgainstReference)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
