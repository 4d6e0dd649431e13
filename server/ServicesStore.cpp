/*
 * Chooses the database backend from the location's prefix and supplies the JSON texts that seed a
 * fresh database.
 */
#include "server/ServicesStore.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

std::unique_ptr<ServicesStore> ServicesStore::open(const std::string& location) {
    if (location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0) {
        auto store = std::make_unique<PostgresStore>();
        if (!store->open(location)) return nullptr;
        return store;
    }
    auto store = std::make_unique<SqliteStore>();
    if (!store->open(location)) return nullptr;
    return store;
}

const char* ServicesStore::defaultConfig() {
    return R"({"rewards_val":10,"cur_ver":"1.0.0","min_ver":"1.0.0","use_reward":true})";
}

// The adjacent literals join into one JSON text, so each entry but the last carries its own comma.
const char* ServicesStore::defaultTree() {
    return R"({"rcmd_apps":{"android":{)"
           R"("app1":{"id":"com.kestrovanlind.glowmoles","rw_type":"1","rw_price":"30","savedays":"3"},)"
           R"("app2":{"id":"com.kestrovanlind.tiltbricks","rw_type":"1","rw_price":"20","savedays":"5"},)"
           R"("app3":{"id":"com.kestrovanlind.orbitfrogs","rw_type":"1","rw_price":"50","savedays":"7"})"
           R"(}}})";
}
