#include "engine/client/project.h"
#include "plugins/deep_links/deep_links_windows.h"
#include "runner/windows/utils.h"
#include "runner/windows/view_host_window.h"

#include <windows.h>
#include <objbase.h>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    // Attach to the console of a command prompt; open one only for a debugger.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        zendor::CreateAndAttachConsole();

    if (!zendor::RunsOnWindows10OrLater()) {
        zendor::ReportWindowsTooOld();
        return EXIT_FAILURE;
    }

    // Before anything loads: a later launch only hands over to the running one.
    if (!zendor::ClaimSingleInstance())
        return EXIT_SUCCESS;

    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    zendor::Project project(L"data");
    project.setEntrypointArguments(zendor::GetCommandLineArguments());

    zendor::ViewHostWindow window(project);
    const zendor::Win32Window::Point origin{10, 10};
    const zendor::Win32Window::Size size{540, 700};
    if (!window.Create(L"Zendor", origin, size))
        return EXIT_FAILURE;
    window.SetQuitOnClose(true);

    ::MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }

    ::CoUninitialize();
    return EXIT_SUCCESS;
}
