/*
 * Supplies the connectivity plugin with the kinds of the Windows network adapters and with notices
 * of interface changes. ConnectivityWatcher owns the plugin and gives it CurrentKinds as its
 * source. A change runs from OnInterfaceChange through a posted message to WndProc and on to
 * onSystemChange, which reads the adapters again.
 */
#include "plugins/connectivity/connectivity_plugin.h"
#include "plugins/plugins.h"

#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace zendor {

namespace {

constexpr UINT kNetworkChanged = WM_APP + 1;
// Mobile broadband interface types (ipifcons.h of newer SDKs).
constexpr ULONG kWwanPp = 243;
constexpr ULONG kWwanPp2 = 244;

ConnectionKinds CurrentKinds()
{
    ConnectionKinds kinds;
    const auto add = [&kinds](const char* kind) {
        // Two Ethernet adapters that are up yield one "ethernet"; the kinds keep the order in
        // which the adapters were first met.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.emplace_back(kind);
    };
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer(size);
    ULONG status = ERROR_BUFFER_OVERFLOW;
    // On overflow the call writes the size it needs into size, and the next pass grows the buffer
    // to it. The adapter list may grow between two calls, hence more than one retry, but no more
    // than three calls in all.
    for (int attempt = 0; attempt < 3 && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        status = GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST, nullptr,
                                      reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    // A failed query leaves kinds empty, so it is reported as "none", just like a machine with no
    // adapter up.
    if (status == NO_ERROR) {
        for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter; adapter = adapter->Next) {
            // Without the loopback test, that interface would count as "other" and hide the "none"
            // case.
            if (adapter->OperStatus != IfOperStatusUp || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK)
                continue;
            switch (adapter->IfType) {
            case IF_TYPE_ETHERNET_CSMACD:
                add("ethernet");
                break;
            case IF_TYPE_IEEE80211:
                add("wifi");
                break;
            case kWwanPp:
            case kWwanPp2:
                add("mobile");
                break;
            case IF_TYPE_PPP:
            case IF_TYPE_TUNNEL:
                add("vpn");
                break;
            default:
                add("other");
                break;
            }
        }
    }
    if (kinds.empty())
        kinds.emplace_back("none");
    return kinds;
}

// Windows reports interface changes on a pool thread; a message-only window
// brings them to the UI thread.
class ConnectivityWatcher {
public:
    explicit ConnectivityWatcher(ZendorPluginRegistrarRef registrar) : plugin_(registrar, &CurrentKinds)
    {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = &ConnectivityWatcher::WndProc;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"ZENDOR_CONNECTIVITY_WATCHER";
        RegisterClassW(&window_class);
        window_ = CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  window_class.hInstance, nullptr);
        if (!window_)
            return;
        // Set before notices are requested, so that WndProc finds the watcher when the first one
        // arrives.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The context is the window handle, not this, so the pool thread never touches the
        // watcher. FALSE asks for no initial notice.
        NotifyIpInterfaceChange(AF_UNSPEC, &ConnectivityWatcher::OnInterfaceChange, window_, FALSE, &notification_);
    }
    ~ConnectivityWatcher()
    {
        // Cancelling waits for callbacks still running, so it comes before the window they post to
        // is destroyed. plugin_ is destroyed after this body and thus outlives both.
        if (notification_)
            CancelMibChangeNotify2(notification_);
        if (window_)
            DestroyWindow(window_);
    }
    // The window stores this object's address, and a copy would release the same handles twice.
    ConnectivityWatcher(const ConnectivityWatcher&) = delete;
    ConnectivityWatcher& operator=(const ConnectivityWatcher&) = delete;

private:
    static VOID NETIOAPI_API_ OnInterfaceChange(PVOID context, PMIB_IPINTERFACE_ROW, MIB_NOTIFICATION_TYPE)
    {
        // Posting returns at once; a callback that waited for the UI thread could deadlock with
        // the cancelling in the destructor.
        PostMessageW(static_cast<HWND>(context), kNetworkChanged, 0, 0);
    }
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        if (message == kNetworkChanged) {
            if (auto* self = reinterpret_cast<ConnectivityWatcher*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
                self->plugin_.onSystemChange();
            return 0;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }

    ConnectivityPlugin plugin_;
    HWND window_ = nullptr;
    HANDLE notification_ = nullptr;
};

} // namespace

void ConnectivityPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    ownByRegistrar(registrar, std::make_unique<ConnectivityWatcher>(registrar));
}

} // namespace zendor
