/*
 * Gives OpenSSL objects a single owner each, so that leaving a scope, by an exception too, frees
 * them with the function their type needs.
 */
#pragma once

#include <memory>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace zendor::devserver {

// The release function is a template argument, so the deleter has no state and a handle needs no
// function pointer of its own.
template <auto release>
struct OpenSslRelease {
    // unique_ptr skips the call for a null handle.
    template <typename T>
    void operator()(T* handle) const
    {
        release(handle);
    }
};

using X509Handle = std::unique_ptr<X509, OpenSslRelease<X509_free>>;
using KeyHandle = std::unique_ptr<EVP_PKEY, OpenSslRelease<EVP_PKEY_free>>;
using KeyContextHandle = std::unique_ptr<EVP_PKEY_CTX, OpenSslRelease<EVP_PKEY_CTX_free>>;
using BioHandle = std::unique_ptr<BIO, OpenSslRelease<BIO_free_all>>;
using BignumHandle = std::unique_ptr<BIGNUM, OpenSslRelease<BN_free>>;
using ExtensionHandle = std::unique_ptr<X509_EXTENSION, OpenSslRelease<X509_EXTENSION_free>>;
using StoreHandle = std::unique_ptr<X509_STORE, OpenSslRelease<X509_STORE_free>>;
using StoreContextHandle = std::unique_ptr<X509_STORE_CTX, OpenSslRelease<X509_STORE_CTX_free>>;

} // namespace zendor::devserver
