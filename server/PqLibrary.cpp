#include "server/PqLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

template <typename F>
bool take(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

const PqLibrary* load() {
    void* library = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        std::fprintf(stderr, "services: libpq cannot be loaded: %s\n", why ? why : "unknown");
        return nullptr;
    }
    static PqLibrary pq;
    const bool all =
        take(library, "PQconnectdb", pq.connectdb) && take(library, "PQstatus", pq.status) &&
        take(library, "PQerrorMessage", pq.errorMessage) && take(library, "PQfinish", pq.finish) &&
        take(library, "PQreset", pq.reset) &&
        take(library, "PQsetNoticeProcessor", pq.setNoticeProcessor) &&
        take(library, "PQexec", pq.exec) && take(library, "PQexecParams", pq.execParams) &&
        take(library, "PQresultStatus", pq.resultStatus) && take(library, "PQclear", pq.clear) &&
        take(library, "PQntuples", pq.ntuples) && take(library, "PQgetvalue", pq.getvalue) &&
        take(library, "PQgetlength", pq.getlength) && take(library, "PQcmdTuples", pq.cmdTuples);
    if (!all) {
        std::fprintf(stderr, "services: the loaded libpq lacks a function\n");
        return nullptr;
    }
    // Stays loaded: connections live until the process ends.
    return &pq;
}

}  // namespace

const PqLibrary* PqLibrary::get() {
    static const PqLibrary* const loaded = load();
    return loaded;
}
