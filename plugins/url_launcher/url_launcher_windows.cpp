/*
 * Opens links with ShellExecuteW, which would open files and programs just as readily, so it
 * relies on the policy check that registerUrlLauncher makes before calling it.
 */
#include "plugins/plugins.h"
#include "plugins/url_launcher/url_launcher_plugin.h"
#include "plugins/windows_text.h"

#include <windows.h>
#include <shellapi.h>

namespace zendor {

void UrlLauncherPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    registerUrlLauncher(registrar, [](const std::string& url) {
        const std::wstring wide = WideFromUtf8(url);
        const auto code =
            reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        return code > 32; // ShellExecute reports success as a value above 32
    });
}

} // namespace zendor
