#include "core/storage/credential_manager_win32.h"

#include <windows.h>

#include <wincred.h>

#include <memory>
#include <vector>

namespace zendor::win32 {
namespace {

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
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, &LocalFree);
    std::wstring message(text ? text : L"", length);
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
    const std::unique_ptr<CREDENTIALW, decltype(&CredFree)> owned(found, &CredFree);
    const auto* bytes = reinterpret_cast<const char*>(found->CredentialBlob);
    return {StoredCredential::Outcome::done, std::string(bytes, bytes ? found->CredentialBlobSize : 0), {}};
}

StoredCredential writeGenericCredential(const std::wstring& target, const std::string& secret)
{
    if (secret.size() > maxSecretBytes)
        return failed("the secret has " + std::to_string(secret.size()) + " bytes, more than the " +
                      std::to_string(maxSecretBytes) + " the Credential Manager holds");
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
    return {};
}

StoredCredential deleteGenericCredential(const std::wstring& target)
{
    if (!CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0))
        return refusal();
    return {};
}

} // namespace zendor::win32
