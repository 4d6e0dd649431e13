// Load on the local services server over loopback: 8 clients, 20,000 requests mixed over the
// routes the game uses. Reports throughput and latency; every request must succeed.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "server/ServicesServer.h"
#include "server/ServicesStore.h"

namespace {

constexpr int kClients = 8;
constexpr int kRequests = 20000;

void BM_ServicesMixedLoad(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("zk-load-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ServicesServer server;
    if (!server.start((folder / "load.db").string())) {
        state.SkipWithError("the services server did not start");
        return;
    }
    std::atomic<int> failed{0};
    std::vector<double> latencies(kRequests);
    double seconds = 0.0;
    for (auto _ : state) {
        std::atomic<int> next{0};
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                client.set_connection_timeout(5, 0);
                client.set_read_timeout(5, 0);
                const std::string player = "player" + std::to_string(c);
                for (int i = next++; i < kRequests; i = next++) {
                    const auto s = std::chrono::steady_clock::now();
                    const auto send = [&]() -> httplib::Result {
                        switch (i % 5) {
                            case 0:
                                return client.Post("/api/pemtik/app_install/",
                                                   "AN=Zandoriks&OS=A&AID=com.kestrovanlind.app" +
                                                       std::to_string(i % 7),
                                                   "application/x-www-form-urlencoded");
                            case 1:
                                return client.Get("/rc");
                            case 2:
                                return client.Get("/db/rcmd_apps/android");
                            case 3:
                                return client.Post("/leaderboard/best/scores",
                                                   "player=" + player + "&name=" + player +
                                                       "&score=" + std::to_string(i),
                                                   "application/x-www-form-urlencoded");
                            default:
                                return client.Get("/leaderboard/best?limit=10");
                        }
                    };
                    const httplib::Result r = send();
                    latencies[static_cast<size_t>(i)] = std::chrono::duration<double, std::milli>(
                                                            std::chrono::steady_clock::now() - s)
                                                            .count();
                    if (!r || r->status != 200 || r->body.find("\"ERR\"") != std::string::npos)
                        ++failed;
                }
            });
        }
        for (auto& t : clients) t.join();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const size_t installs = server.store().installs(0, kRequests).size();
    server.stop();
    std::error_code ec;
    fs::remove_all(folder, ec);

    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) { return latencies[static_cast<size_t>(q * (kRequests - 1))]; };
    state.counters["requests"] = kRequests;
    state.counters["failed"] = failed.load();
    state.counters["lost_installs"] =
        static_cast<double>(kRequests / 5 - static_cast<int>(installs));
    state.counters["req_per_s"] = kRequests / seconds;
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    std::fprintf(stderr,
                 "services load: %d clients, %d requests in %.2f s: %.0f req/s, p50 %.2f ms, "
                 "p99 %.2f ms, %d failed, %zu of %d installs recorded\n",
                 kClients, kRequests, seconds, kRequests / seconds, at(0.5), at(0.99),
                 failed.load(), installs, kRequests / 5);
    if (failed.load() != 0 || installs != static_cast<size_t>(kRequests / 5))
        state.SkipWithError("requests were lost or failed");
}

BENCHMARK(BM_ServicesMixedLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
