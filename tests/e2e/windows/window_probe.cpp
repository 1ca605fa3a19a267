// What another program sees of Zendor's windows on the desktop, for wine_e2e.sh.
//   zendor_window_probe.exe            one "key=value" line each: how many runner windows are
//                                      shown, and of the first its frame, client area, state
//                                      and its view (the one child): style and place
//   zendor_window_probe.exe minimize   minimises the runner window, as its own button does
//   zendor_window_probe.exe close      closes it, as its own button does
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

constexpr const wchar_t kRunnerClass[] = L"ZENDOR_RUNNER_WINDOW";

std::vector<HWND> runnerWindows()
{
    std::vector<HWND> found;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            wchar_t name[64] = L"";
            GetClassNameW(window, name, 64);
            if (IsWindowVisible(window) && lstrcmpW(name, kRunnerClass) == 0)
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<HWND> childrenOf(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

void print(const char* key, const RECT& rect)
{
    std::printf("%s=%ld,%ld,%ldx%ld\n", key, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

RECT clientOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

void describe()
{
    const std::vector<HWND> windows = runnerWindows();
    std::printf("windows=%zu\n", windows.size());
    if (windows.empty())
        return;
    HWND main = windows.front();
    RECT frame{};
    GetWindowRect(main, &frame);
    print("frame", frame);
    print("client", clientOnScreen(main));
    std::printf("foreground=%d\n", GetForegroundWindow() == main ? 1 : 0);
    std::printf("iconic=%d\n", IsIconic(main) ? 1 : 0);
    const std::vector<HWND> children = childrenOf(main);
    std::printf("children=%zu\n", children.size());
    if (children.empty())
        return;
    HWND view = children.front();
    const LONG_PTR style = GetWindowLongPtrW(view, GWL_STYLE);
    std::printf("view.child=%d\n", (style & WS_CHILD) ? 1 : 0);
    std::printf("view.caption=%d\n", (style & WS_CAPTION) ? 1 : 0);
    std::printf("view.thickframe=%d\n", (style & WS_THICKFRAME) ? 1 : 0);
    std::printf("view.sysmenu=%d\n", (style & WS_SYSMENU) ? 1 : 0);
    RECT placed{};
    GetWindowRect(view, &placed);
    print("view", placed);
    print("view.client", clientOnScreen(view));
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1 && lstrcmpW(argv[1], L"minimize") == 0) {
        const std::vector<HWND> windows = runnerWindows();
        if (windows.empty())
            return 1;
        ShowWindow(windows.front(), SW_MINIMIZE);
        return IsIconic(windows.front()) ? 0 : 1;
    }
    if (argc > 1 && lstrcmpW(argv[1], L"close") == 0) {
        const std::vector<HWND> windows = runnerWindows();
        return !windows.empty() && PostMessageW(windows.front(), WM_CLOSE, 0, 0) ? 0 : 1;
    }
    describe();
    return 0;
}
