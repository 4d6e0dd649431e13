/*
 * Fills a table of libpq function pointers from the shared library at run time, and hands out
 * either the complete table or null.
 */
#include "server/PqLibrary.h"

#include <cstdio>

#include "engine/base/SharedLibrary.h"

namespace {

const PqLibrary* load() {
    // Both objects are static because the returned table is used long after this function ends.
    static engine::SharedLibrary library("libpq.so.5");
    static PqLibrary pq;
    const bool all =
        library.take("PQconnectdb", pq.connectdb) && library.take("PQstatus", pq.status) &&
        library.take("PQerrorMessage", pq.errorMessage) && library.take("PQfinish", pq.finish) &&
        library.take("PQreset", pq.reset) &&
        library.take("PQsetNoticeProcessor", pq.setNoticeProcessor) &&
        library.take("PQexec", pq.exec) && library.take("PQexecParams", pq.execParams) &&
        library.take("PQresultStatus", pq.resultStatus) && library.take("PQclear", pq.clear) &&
        library.take("PQntuples", pq.ntuples) && library.take("PQgetvalue", pq.getvalue) &&
        library.take("PQgetlength", pq.getlength) && library.take("PQcmdTuples", pq.cmdTuples);
    if (!all) {
        std::fprintf(stderr, "services: libpq: %s\n", library.error().c_str());
        return nullptr;
    }
    return &pq;
}

}  // namespace

const PqLibrary* PqLibrary::get() {
    // The static runs load() once, and keeps a null too: a failed load is not tried again.
    static const PqLibrary* const loaded = load();
    return loaded;
}
