// A later launch hands its link to the running instance with WM_COPYDATA and
// then ends; the running instance owns a message-only window of a fixed name.
#include "plugins/deep_links/deep_links_plugin.h"
#include "plugins/plugins.h"
#include "plugins/windows_text.h"

#include <shellapi.h>

#include <memory>

namespace zendor {

namespace {

constexpr const wchar_t kReceiverClass[] = L"ZENDOR_DEEP_LINK_RECEIVER";
constexpr ULONG_PTR kLinkCopyDataId = 0x5A444C; // "ZDL"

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

bool HandToRunningInstance(const std::string& link)
{
    HWND receiver = FindWindowExW(HWND_MESSAGE, nullptr, kReceiverClass, nullptr);
    if (!receiver)
        return false;
    COPYDATASTRUCT data{kLinkCopyDataId, static_cast<DWORD>(link.size()), const_cast<char*>(link.data())};
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(receiver, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 2000,
                               &answer) != 0;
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
            if (self && data && data->dwData == kLinkCopyDataId && data->cbData <= kLongestDeepLink) {
                self->plugin_.onLinkReceived(std::string(static_cast<const char*>(data->lpData), data->cbData));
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

void DeepLinksPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    const std::optional<std::string> link = findDeepLink(ProcessArguments());
    if (link && HandToRunningInstance(*link)) {
        PostQuitMessage(0);
        return;
    }
    ownByRegistrar(registrar, std::make_unique<DeepLinkReceiver>(registrar, link));
}

} // namespace zendor
