/*
 * Stores, reads and deletes secrets as generic credentials of the Windows Credential Manager, and
 * splits a secret that is too large for one. readSecret, writeSecret and deleteSecret build on the
 * three single-credential functions; the content found under the target itself tells whether it is
 * the secret or only the count of its numbered parts. Results come back as a StoredCredential, in
 * which a credential that does not exist is absent rather than failed.
 */
#include "core/storage/credential_manager_win32.h"

#include <windows.h>

#include <wincred.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zendor::win32 {
namespace {

// Converts in two calls, the first only to learn the size. Empty text returns early because
// WideCharToMultiByte rejects a length of zero.
std::string utf8Of(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string systemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // FormatMessageW allocated this buffer, so it has to go back through LocalFree. If no message
    // was found the pointer is null and the text below stays empty.
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, &LocalFree);
    std::wstring message(text ? text : L"", length);
    // System messages end in a line break, which would split the line; error 5 becomes, on an
    // English system, "Access is denied. (error 5)".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    const std::string code = "error " + std::to_string(error);
    return message.empty() ? code : utf8Of(message) + " (" + code + ")";
}

StoredCredential failed(std::string error)
{
    return {StoredCredential::Outcome::failed, {}, std::move(error)};
}

// The answer to a call that returned false, from its last error.
StoredCredential refusal()
{
    // Read before anything else, since another Windows call could replace the last error.
    const DWORD error = GetLastError();
    if (error == ERROR_NOT_FOUND)
        return {StoredCredential::Outcome::absent, {}, {}};
    return failed(systemMessage(error));
}

} // namespace

StoredCredential readGenericCredential(const std::wstring& target)
{
    PCREDENTIALW found = nullptr;
    if (!CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &found))
        return refusal();
    // CredReadW allocates the credential, and CredFree releases it after the bytes have been
    // copied into the result.
    const std::unique_ptr<CREDENTIALW, decltype(&CredFree)> owned(found, &CredFree);
    const auto* bytes = reinterpret_cast<const char*>(found->CredentialBlob);
    // The blob is counted bytes, not a terminated string, so the size is passed along; this also
    // keeps the NUL at the start of a parts head.
    return {StoredCredential::Outcome::done, std::string(bytes, bytes ? found->CredentialBlobSize : 0), {}};
}

StoredCredential writeGenericCredential(const std::wstring& target, const std::string& secret)
{
    if (secret.size() > maxSecretBytes)
        return failed("the secret has " + std::to_string(secret.size()) + " bytes, more than the " +
                      std::to_string(maxSecretBytes) + " the Credential Manager holds");
    // CREDENTIALW takes pointers to writable memory, so the name and the secret are copied, and
    // both copies must live until CredWriteW returns.
    std::wstring targetName = target;
    std::vector<BYTE> blob(secret.begin(), secret.end());
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = targetName.data();
    credential.CredentialBlobSize = static_cast<DWORD>(blob.size());
    credential.CredentialBlob = blob.data();
    // Kept on this machine for this user, not carried to others with a roaming profile.
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    if (!CredWriteW(&credential, 0))
        return refusal();
    // A default StoredCredential has the outcome done, so this reports success.
    return {};
}

StoredCredential deleteGenericCredential(const std::wstring& target)
{
    if (!CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0))
        return refusal();
    return {};
}

namespace {

// What `target` holds for a secret in parts: a NUL, which no token has, then "parts:<count>".
const std::string partsHead("\0parts:", 7);

// Gives nothing for a failed or absent read, for a plain secret and for a head without a readable
// number; readSecret then returns the head as it is.
std::optional<std::size_t> partCount(const StoredCredential& head)
{
    if (head.outcome != StoredCredential::Outcome::done || head.secret.compare(0, partsHead.size(), partsHead) != 0)
        return std::nullopt;
    try {
        return static_cast<std::size_t>(std::stoul(head.secret.substr(partsHead.size())));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Removes the numbered credentials from `first` on, until one is not there.
void deletePartsFrom(const std::wstring& target, std::size_t first)
{
    for (std::size_t index = first;; ++index) {
        // The parts are numbered without gaps, so the first one that cannot be deleted ends the
        // loop.
        if (deleteGenericCredential(partTarget(target, index)).outcome != StoredCredential::Outcome::done)
            return;
    }
}

} // namespace

std::wstring partTarget(const std::wstring& target, std::size_t index)
{
    return target + L"#" + std::to_wstring(index);
}

StoredCredential readSecret(const std::wstring& target)
{
    StoredCredential head = readGenericCredential(target);
    const std::optional<std::size_t> count = partCount(head);
    if (!count)
        return head;
    std::string whole;
    for (std::size_t index = 1; index <= *count; ++index) {
        const StoredCredential part = readGenericCredential(partTarget(target, index));
        // One unread part fails the whole read, so a caller never receives a shortened secret.
        if (part.outcome != StoredCredential::Outcome::done)
            return failed("part " + std::to_string(index) + " of " + std::to_string(*count) + " is missing");
        whole += part.secret;
    }
    return {StoredCredential::Outcome::done, std::move(whole), {}};
}

StoredCredential writeSecret(const std::wstring& target, const std::string& secret)
{
    if (secret.size() <= maxSecretBytes) {
        StoredCredential written = writeGenericCredential(target, secret);
        // Clears parts left by an earlier, longer secret under this target, and only after the new
        // one is stored.
        if (written.outcome == StoredCredential::Outcome::done)
            deletePartsFrom(target, 1);
        return written;
    }
    // The parts first: the head that names them is written only once they are all there.
    const std::size_t count = (secret.size() + maxSecretBytes - 1) / maxSecretBytes;
    for (std::size_t index = 1; index <= count; ++index) {
        StoredCredential written = writeGenericCredential(partTarget(target, index),
                                                          secret.substr((index - 1) * maxSecretBytes, maxSecretBytes));
        if (written.outcome != StoredCredential::Outcome::done)
            return written;
    }
    StoredCredential head = writeGenericCredential(target, partsHead + std::to_string(count));
    // If the earlier secret had five parts and this one has three, numbers 4 and 5 are removed
    // here.
    if (head.outcome == StoredCredential::Outcome::done)
        deletePartsFrom(target, count + 1);
    return head;
}

StoredCredential deleteSecret(const std::wstring& target)
{
    // Read before the head is deleted, since only the head tells whether there are parts. The
    // result given back is that of the head's deletion.
    const std::optional<std::size_t> count = partCount(readGenericCredential(target));
    StoredCredential deleted = deleteGenericCredential(target);
    if (count)
        deletePartsFrom(target, 1);
    return deleted;
}

} // namespace zendor::win32
