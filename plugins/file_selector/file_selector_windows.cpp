/*
 * Shows the Windows open-file dialog for a request from the shared selector code and gives the
 * chosen path back as UTF-8. The dialog structure holds bare pointers, so the strings and the path
 * buffer must live until the call returns.
 */
#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/plugins.h"
#include "plugins/windows_text.h"

#include <commdlg.h>

#include <vector>

namespace zendor {

namespace {

std::optional<std::string> ShowOpenFileDialog(const OpenFileRequest& request)
{
    // Pairs of NUL-terminated name and pattern, ended by an empty string.
    std::wstring filter;
    const auto names = dialogFilterNames(request.typeGroups);
    for (size_t i = 0; i < request.typeGroups.size(); ++i) {
        // The NUL is appended as a character of its own. A group "Images" with png and jpg adds
        // "Images (*.png *.jpg)", NUL, "*.png;*.jpg", NUL.
        filter += WideFromUtf8(names[i]) + L'\0';
        filter += WideFromUtf8(extensionPattern(request.typeGroups[i], ";")) + L'\0';
    }
    filter += L'\0';
    const std::wstring initial = WideFromUtf8(request.initialDirectory);
    // The dialog's buttons keep the system's words: only a title can be given.
    const std::wstring title = WideFromUtf8(request.title.empty() ? request.confirmButtonText : request.title);
    // Zero-filled because the dialog reads a starting file name from this buffer.
    std::vector<wchar_t> path(32768, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = request.typeGroups.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = initial.empty() ? nullptr : initial.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    // Cancelling and a failing dialog both return zero here, so the caller sees nullopt for
    // either.
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    return Utf8FromWide(path.data());
}

} // namespace

void FileSelectorPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    registerFileSelector(registrar, &ShowOpenFileDialog);
}

} // namespace zendor
