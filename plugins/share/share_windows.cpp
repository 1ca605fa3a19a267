/*
 * Backs the share channel with the Win32 clipboard, handing it the text as UTF-16 in a global
 * memory block.
 */
#include "plugins/plugins.h"
#include "plugins/share/share_plugin.h"
#include "plugins/windows_text.h"

#include <cstring>

namespace zendor {

namespace {

bool WriteClipboardText(const std::string& text)
{
    const std::wstring wide = WideFromUtf8(text);
    // Counts the terminator that CF_UNICODETEXT needs: "abc" takes 4 characters, 8 bytes.
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    // The clipboard takes only movable memory, which must be locked to get a pointer for the copy.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return false;
    std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool stored = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!stored)
        GlobalFree(memory); // the clipboard owns it only once stored
    return stored;
}

} // namespace

void SharePluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    registerShare(registrar, &WriteClipboardText);
}

} // namespace zendor
