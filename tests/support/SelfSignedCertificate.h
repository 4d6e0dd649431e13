/*
 * Builds a key and certificate in memory with OpenSSL and saves them as the two PEM files that
 * LocalHttpServer's HTTPS constructor takes. The ok flag carries success from step to step, so a
 * failure makes the function return false while the key and certificate are still freed.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>

namespace testsupport {

// Makes a fresh self-signed certificate for 127.0.0.1 (EC P-256) and writes it and its key as
// PEM files into `folder`. Nothing the system trusts has signed it.
inline bool writeSelfSignedCertificate(const std::string& folder, std::string& certFile,
                                       std::string& keyFile) {
    // The names are appended directly, so folder has to end with a slash.
    certFile = folder + "cert.pem";
    keyFile = folder + "key.pem";
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // The version field counts from zero: 2 means X.509 v3, which extensions need.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // Clients that connect by IP address look for it in this extension.
        X509_EXTENSION* san =
            X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        ok = san && X509_add_ext(cert, san, -1) == 1;
        X509_EXTENSION_free(san);
        // The signature covers the fields above, so signing comes last.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        BIO* out = BIO_new_file(certFile.c_str(), "w");
        ok = out && PEM_write_bio_X509(out, cert) == 1;
        BIO_free(out);
        out = BIO_new_file(keyFile.c_str(), "w");
        ok = ok && out &&
             PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        BIO_free(out);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

}  // namespace testsupport
