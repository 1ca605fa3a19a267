// One instance per user: the first launch holds a named mutex for its lifetime and owns a
// message-only window of a fixed name; every later launch hands it its link (or asks it to
// come to the front) with WM_COPYDATA and ends. The instance also makes itself the user's
// handler of zendor: links when none is registered or another copy is.
#include "plugins/deep_links/deep_links_windows.h"

#include "plugins/deep_links/deep_links_plugin.h"
#include "plugins/plugins.h"
#include "plugins/windows_text.h"

#include <shellapi.h>

#include <iostream>
#include <memory>

namespace zendor {

namespace {

constexpr const wchar_t kReceiverClass[] = L"ZENDOR_DEEP_LINK_RECEIVER";
constexpr ULONG_PTR kLinkCopyDataId = 0x5A444C; // "ZDL"
constexpr ULONG_PTR kComeForwardCopyDataId = 0x5A4446; // "ZDF"
// How long a later launch waits for the instance to answer: it may be starting still.
constexpr ULONGLONG kHandOverDeadlineMs = 60'000;
constexpr const wchar_t kLinkKey[] = L"Software\\Classes\\zendor";

std::vector<std::string> ProcessArguments()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> arguments;
    for (int i = 1; argv && i < argc; ++i)
        arguments.push_back(Utf8FromWide(argv[i]));
    if (argv)
        LocalFree(argv);
    return arguments;
}

std::wstring InstanceMutexName()
{
    wchar_t user[257] = L"";
    DWORD length = 257;
    if (!GetUserNameW(user, &length))
        user[0] = L'\0';
    return std::wstring(L"Local\\Zendor.Instance.") + user;
}

bool HandToRunningInstance(const std::optional<std::string>& link)
{
    HWND receiver = FindWindowExW(HWND_MESSAGE, nullptr, kReceiverClass, nullptr);
    if (!receiver)
        return false;
    // This launch came from the user, so it may pass the right to take the foreground on.
    DWORD instance = 0;
    GetWindowThreadProcessId(receiver, &instance);
    AllowSetForegroundWindow(instance);
    const std::string text = link.value_or(std::string());
    COPYDATASTRUCT data{link ? kLinkCopyDataId : kComeForwardCopyDataId, static_cast<DWORD>(text.size()),
                        const_cast<char*>(text.data())};
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(receiver, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 2000,
                               &answer) != 0 &&
           answer == TRUE;
}

// The shown top-level windows of this thread (the runner's) come to the front.
void BringWindowsForward()
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            if (IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
                if (IsIconic(window))
                    ShowWindow(window, SW_RESTORE);
                SetForegroundWindow(window);
            }
            return TRUE;
        },
        0);
}

std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring RegisteredLinkCommand()
{
    wchar_t command[2048] = L"";
    DWORD size = sizeof(command);
    if (RegGetValueW(HKEY_CLASSES_ROOT, L"zendor\\shell\\open\\command", nullptr, RRF_RT_REG_SZ, nullptr, command,
                     &size) != ERROR_SUCCESS)
        return {};
    return command;
}

bool WriteRegistryText(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value)
{
    HKEY opened = nullptr;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
        return false;
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const bool written =
        RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return written;
}

// The installer registers the handler; a copy unpacked from the zip registers itself, for this
// user, as the installer would. The uninstaller removes it when it names the installed copy.
void RegisterAsLinkHandler()
{
    const std::wstring program = ProgramPath();
    if (program.empty())
        return;
    const std::wstring command = L"\"" + program + L"\" \"%1\"";
    if (CompareStringOrdinal(RegisteredLinkCommand().c_str(), -1, command.c_str(), -1, TRUE) == CSTR_EQUAL)
        return;
    const std::wstring key = kLinkKey;
    const bool registered = WriteRegistryText(HKEY_CURRENT_USER, key, nullptr, L"URL:Zendor") &&
                            WriteRegistryText(HKEY_CURRENT_USER, key, L"URL Protocol", L"") &&
                            WriteRegistryText(HKEY_CURRENT_USER, key + L"\\DefaultIcon", nullptr, program + L",0") &&
                            WriteRegistryText(HKEY_CURRENT_USER, key + L"\\shell\\open\\command", nullptr, command);
    if (registered)
        std::cerr << "Zendor: zendor: links now open " << Utf8FromWide(program) << std::endl;
    else
        std::cerr << "Zendor: zendor: links could not be registered for this user" << std::endl;
}

class DeepLinkReceiver {
public:
    DeepLinkReceiver(ZendorPluginRegistrarRef registrar, std::optional<std::string> link)
        : plugin_(registrar, std::move(link))
    {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = &DeepLinkReceiver::WndProc;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = kReceiverClass;
        RegisterClassW(&window_class);
        window_ = CreateWindowExW(0, kReceiverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, window_class.hInstance,
                                  nullptr);
        if (window_)
            SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~DeepLinkReceiver()
    {
        if (window_)
            DestroyWindow(window_);
    }
    DeepLinkReceiver(const DeepLinkReceiver&) = delete;
    DeepLinkReceiver& operator=(const DeepLinkReceiver&) = delete;

private:
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        if (message == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
            auto* self = reinterpret_cast<DeepLinkReceiver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (!self || !data)
                return FALSE;
            if (data->dwData == kLinkCopyDataId && data->cbData <= kLongestDeepLink) {
                self->plugin_.onLinkReceived(std::string(static_cast<const char*>(data->lpData), data->cbData));
                BringWindowsForward();
                return TRUE;
            }
            if (data->dwData == kComeForwardCopyDataId) {
                BringWindowsForward();
                return TRUE;
            }
            return FALSE;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }

    DeepLinksPlugin plugin_;
    HWND window_ = nullptr;
};

} // namespace

bool ClaimSingleInstance()
{
    // Held until the process ends; a later launch then finds it free or abandoned.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, InstanceMutexName().c_str());
    if (!mutex) {
        std::cerr << "Zendor: cannot tell whether Zendor runs already (error " << GetLastError() << ")" << std::endl;
        return true;
    }
    const std::optional<std::string> link = findDeepLink(ProcessArguments());
    const ULONGLONG deadline = GetTickCount64() + kHandOverDeadlineMs;
    for (;;) {
        const DWORD waited = WaitForSingleObject(mutex, 50);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
            return true;
        if (HandToRunningInstance(link))
            break;
        if (GetTickCount64() > deadline) {
            std::cerr << "Zendor: the running Zendor does not answer; this launch ends" << std::endl;
            break;
        }
    }
    CloseHandle(mutex);
    return false;
}

void DeepLinksPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    RegisterAsLinkHandler();
    ownByRegistrar(registrar, std::make_unique<DeepLinkReceiver>(registrar, findDeepLink(ProcessArguments())));
}

} // namespace zendor
