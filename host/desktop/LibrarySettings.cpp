#include "host/desktop/LibrarySettings.h"

#include <cstdlib>

void applyLibrarySettings() {
    // libcurl here speaks TLS through OpenSSL, but two of its protocol back-ends (RTMP, LDAP)
    // bring GnuTLS, which would otherwise set itself up (and PKCS#11 with it) the moment
    // libcurl is opened, for nothing we ever ask of it. Without the set-up it is only mapped.
    setenv("GNUTLS_NO_IMPLICIT_INIT", "1", 0);
}
