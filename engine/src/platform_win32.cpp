/*
 * Supplies the Windows side of the program folder, UTF-8 conversion, library loading and DPI
 * lookup. A LoadedLibrary owns one module handle from open to its destructor, so addresses from
 * symbol may be used only while that object lives.
 */
#include "engine/src/platform.h"

#include <windows.h>

#include <vector>

namespace zendor {

std::filesystem::path programDirectory()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return std::filesystem::current_path();
        // A length equal to the buffer size means the path was cut off, so the loop retries with
        // twice the room: 260 characters, then 520.
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
        buffer.resize(buffer.size() * 2);
    }
}

std::string pathToUtf8(const std::filesystem::path& path)
{
    // u8string gives char8_t text in C++20, hence the copy into a std::string of plain char.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::unique_ptr<LoadedLibrary> LoadedLibrary::open(const std::filesystem::path& path, std::string& error)
{
    HMODULE handle = LoadLibraryW(path.c_str());
    if (!handle) {
        error = "LoadLibrary failed with error " + std::to_string(GetLastError());
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(handle));
}

LoadedLibrary::~LoadedLibrary()
{
    FreeLibrary(static_cast<HMODULE>(handle_));
}

void* LoadedLibrary::symbol(const char* name) const
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

unsigned dpiForMonitor(void* monitor)
{
    // Shcore's per-monitor query exists from Windows 8.1 on; older systems
    // have one DPI for the whole screen.
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    if (HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
        const auto query = reinterpret_cast<GetDpiForMonitorFunction>(
            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT dpiX = 0;
        UINT dpiY = 0;
        // If the function is absent, monitor is null or the call fails, found is false and the
        // screen-wide value below is used.
        const bool found = query && monitor && SUCCEEDED(query(static_cast<HMONITOR>(monitor), 0, &dpiX, &dpiY));
        FreeLibrary(shcore);
        if (found && dpiX > 0)
            return dpiX;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : 96;
}

} // namespace zendor
