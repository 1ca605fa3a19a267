/*
 * Creates a native window, ties it to its C++ object and keeps one child window fitted to its
 * client area. Create registers the shared window class if needed, works out size and position for
 * the monitor's DPI, and ends in the OnCreate hook. The object pointer travels through
 * CreateWindowExW into the window's user data, from where WndProc finds it and passes messages to
 * the virtual MessageHandler. Closing by the user and a call to Destroy both reach the OnDestroy
 * hook.
 */
#include "runner/windows/win32_window.h"

#include "engine/include/zendor_engine.h"
#include "engine/include/zendor_window_placement.h"
#include "runner/windows/resource.h"

namespace zendor {

namespace {

constexpr const wchar_t kWindowClassName[] = L"ZENDOR_RUNNER_WINDOW";
constexpr DWORD kWindowStyle = WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX;
// Private to this window: WM_DPICHANGED posts it to have the content fitted again later.
constexpr UINT kFitChildContentMessage = WM_APP + 1;

// Whether the window class is registered now; created on first use.
bool& ClassRegistered()
{
    static bool registered = false;
    return registered;
}

// Counts Win32Window objects, not native windows: an object counts from its constructor on, even
// if Create is never called.
int g_live_windows = 0;

// Asks User32 at run time: EnableNonClientDpiScaling exists from Windows 10
// version 1607 on, AdjustWindowRectExForDpi likewise.
template <typename Function>
Function User32Function(HMODULE user32, const char* name)
{
    // Gives null when the module or the export is missing, so callers test the pointer before
    // calling it.
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

void EnableFullDpiSupportIfAvailable(HWND window)
{
    HMODULE user32 = LoadLibraryA("User32.dll");
    using EnableNonClientDpiScaling = BOOL(WINAPI*)(HWND);
    if (const auto enable = User32Function<EnableNonClientDpiScaling>(user32, "EnableNonClientDpiScaling"))
        enable(window);
    if (user32)
        FreeLibrary(user32);
}

// The outer size whose client area is client_width x client_height.
SIZE OuterSizeForClient(int client_width, int client_height, UINT dpi)
{
    // AdjustWindowRect grows the rectangle outwards, so left and top turn negative. With 8 pixel
    // borders a client width of 800 becomes -8 to 808, and the difference gives 816.
    RECT frame{0, 0, client_width, client_height};
    HMODULE user32 = LoadLibraryA("User32.dll");
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    const auto adjust = User32Function<AdjustForDpi>(user32, "AdjustWindowRectExForDpi");
    // The window style has neither WS_POPUP nor WS_CHILD, so the system adds a caption by itself.
    // WS_CAPTION is named here to count its height. The fallback, also used when the DPI call
    // fails, takes no DPI.
    if (!adjust || !adjust(&frame, kWindowStyle | WS_CAPTION, FALSE, 0, dpi))
        AdjustWindowRectEx(&frame, kWindowStyle | WS_CAPTION, FALSE, 0);
    if (user32)
        FreeLibrary(user32);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

PlacementRect ToPlacementRect(const RECT& rect)
{
    return PlacementRect{rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

Win32Window::Win32Window()
{
    ++g_live_windows;
}

Win32Window::~Win32Window()
{
    // Destroy compares the count with zero, so this object has to be off it first.
    --g_live_windows;
    Destroy();
}

bool Win32Window::Create(const std::wstring& title, const Point& origin, const Size& size)
{
    // Lets Create be called again on the same object. It also means that OnDestroy runs before the
    // first OnCreate, so an override must cope with having nothing to release.
    Destroy();

    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!ClassRegistered()) {
        WNDCLASSW window_class{};
        window_class.style = CS_HREDRAW | CS_VREDRAW;
        window_class.lpfnWndProc = Win32Window::WndProc;
        window_class.hInstance = instance;
        window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP_ICON));
        window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        window_class.lpszClassName = kWindowClassName;
        RegisterClassW(&window_class);
        ClassRegistered() = true;
    }

    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    // A point outside all monitors still yields the nearest one, so the handle is usable below.
    HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    const UINT dpi = ZendorGetDpiForMonitor(monitor);
    // 96 DPI is a scale of 1. At 144 DPI the scale is 1.5, and a logical width of 1280 becomes
    // 1920 client pixels before the frame is added.
    const double scale = dpi / 96.0;
    MONITORINFO monitor_info{};
    monitor_info.cbSize = sizeof(monitor_info);
    GetMonitorInfoW(monitor, &monitor_info);

    const SIZE outer =
        OuterSizeForClient(static_cast<int>(size.width * scale), static_cast<int>(size.height * scale), dpi);
    PlacementInput placement;
    placement.workArea = ToPlacementRect(monitor_info.rcWork);
    placement.monitorHeight = monitor_info.rcMonitor.bottom - monitor_info.rcMonitor.top;
    placement.logicalWidth = static_cast<int>(size.width);
    placement.logicalHeight = static_cast<int>(size.height);
    placement.windowWidth = outer.cx;
    placement.windowHeight = outer.cy;
    const PlacementPoint position = placeWindow(placement);

    HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), kWindowStyle, position.x, position.y, outer.cx,
                                  outer.cy, nullptr, nullptr, instance, this);
    if (!window)
        return false;
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) & ~WS_MAXIMIZEBOX);
    // WndProc has already stored the handle by now, so OnCreate can use GetHandle and
    // GetClientArea. If it returns false, the native window stays until Destroy.
    return OnCreate();
}

void Win32Window::Destroy()
{
    OnDestroy();
    if (window_handle_) {
        // DestroyWindow sends WM_DESTROY before it returns, and that handler calls Destroy again.
        // OnDestroy can therefore run twice for one window.
        DestroyWindow(window_handle_);
        window_handle_ = nullptr;
    }
    if (g_live_windows == 0 && ClassRegistered()) {
        UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
        ClassRegistered() = false;
    }
}

RECT Win32Window::GetClientArea() const
{
    RECT frame{};
    GetClientRect(window_handle_, &frame);
    return frame;
}

void Win32Window::SetChildContent(HWND content)
{
    child_content_ = content;
    FitChildContent();
    SetFocus(child_content_);
}

void Win32Window::FitChildContent()
{
    // WM_SIZE arrives while the window is still being created, before there is any content.
    if (!child_content_)
        return;
    const RECT frame = GetClientArea();
    MoveWindow(child_content_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
}

LRESULT CALLBACK Win32Window::WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    if (message == WM_NCCREATE) {
        const auto* create_struct = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        // Messages sent before WM_NCCREATE find no pointer in the user data and get the default
        // handling.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create_struct->lpCreateParams));
        auto* that = static_cast<Win32Window*>(create_struct->lpCreateParams);
        EnableFullDpiSupportIfAvailable(window);
        that->window_handle_ = window;
    } else if (Win32Window* that = GetThisFromHandle(window)) {
        return that->MessageHandler(window, message, wparam, lparam);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    switch (message) {
    case WM_DESTROY:
        // The system is already destroying the window. Clearing the handle first keeps Destroy
        // from calling DestroyWindow on it again.
        window_handle_ = nullptr;
        Destroy();
        if (quit_on_close_)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        // The content scales itself once its parent is done (WM_DPICHANGED_AFTERPARENT); it is
        // fitted to the new client area again after that.
        PostMessageW(window, kFitChildContentMessage, 0, 0);
        return 0;
    }
    case kFitChildContentMessage:
    case WM_SIZE:
        FitChildContent();
        return 0;
    case WM_ACTIVATE:
        // The content takes the keyboard input, so focus is handed on to it whenever the
        // activation state changes.
        if (child_content_)
            SetFocus(child_content_);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

bool Win32Window::OnCreate()
{
    return true;
}

void Win32Window::OnDestroy()
{
}

Win32Window* Win32Window::GetThisFromHandle(HWND window) noexcept
{
    return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace zendor
