#pragma once

// The Windows Credential Manager: generic credentials of the signed-in user on this machine.
// Plain C++ (no Qt), so a Wine check can run it alone.

#include <string>

namespace zendor::win32 {

struct StoredCredential {
    enum class Outcome { done, absent, failed };
    Outcome outcome = Outcome::done;
    std::string secret; // UTF-8: what a read found
    std::string error; // UTF-8: why it failed
};

// The most a secret may hold, in bytes (CRED_MAX_CREDENTIAL_BLOB_SIZE).
constexpr std::size_t maxSecretBytes = 5 * 512;

StoredCredential readGenericCredential(const std::wstring& target);
// Replaces what `target` held.
StoredCredential writeGenericCredential(const std::wstring& target, const std::string& secret);
StoredCredential deleteGenericCredential(const std::wstring& target);

} // namespace zendor::win32
