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

// One generic credential: a secret of at most maxSecretBytes.
StoredCredential readGenericCredential(const std::wstring& target);
// Replaces what `target` held.
StoredCredential writeGenericCredential(const std::wstring& target, const std::string& secret);
StoredCredential deleteGenericCredential(const std::wstring& target);

// A secret of any size under `target`: one longer than a credential holds is stored whole over
// numbered credentials ("<target>#1", "#2" ...) that `target` names, read back joined, and
// removed with it.
StoredCredential readSecret(const std::wstring& target);
StoredCredential writeSecret(const std::wstring& target, const std::string& secret);
StoredCredential deleteSecret(const std::wstring& target);
// The name of the numbered credential `index` (from 1) of a secret stored in parts.
std::wstring partTarget(const std::wstring& target, std::size_t index);

} // namespace zendor::win32
