// A stand-in for app.so in the Windows tests: it records what the engine and
// the runner give it into the file named by ZENDOR_RECORD_FILE, one
// "key=value" line each, and closes the main window once the loop runs.
#include "engine/include/zendor_app_entry.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HWND g_view = nullptr;
const ZendorAppMessenger* g_messenger = nullptr;
constexpr UINT_PTR kInspectTimer = 1;
constexpr UINT_PTR kAfterDpiChangeTimer = 2;

void record(const std::string& line)
{
    char path[MAX_PATH];
    if (!GetEnvironmentVariableA("ZENDOR_RECORD_FILE", path, MAX_PATH))
        return;
    if (FILE* file = std::fopen(path, "ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

std::string hexOf(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

using PostQuitMessageFunction = VOID(WINAPI*)(int);
PostQuitMessageFunction g_realPostQuitMessage = nullptr;

VOID WINAPI countingPostQuitMessage(int code)
{
    record("quit=" + std::to_string(code));
    g_realPostQuitMessage(code);
}

// Routes the runner's own calls of PostQuitMessage through the counter by
// rewriting its import table entry, so the test sees every quit message posted.
void countQuitMessages()
{
    auto* base = reinterpret_cast<unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const auto real = reinterpret_cast<ULONG_PTR>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "PostQuitMessage"));
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         directory.VirtualAddress && import->Name; ++import) {
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk); slot->u1.Function; ++slot) {
            if (slot->u1.Function != real)
                continue;
            DWORD oldProtection = 0;
            VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), PAGE_READWRITE, &oldProtection);
            g_realPostQuitMessage = reinterpret_cast<PostQuitMessageFunction>(real);
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(&countingPostQuitMessage);
            VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), oldProtection, &oldProtection);
            record("quit_counter=1");
        }
    }
}

void inspectMainWindow(HWND view)
{
    HWND main = GetAncestor(view, GA_ROOT);
    const LONG_PTR style = GetWindowLongPtrW(main, GWL_STYLE);
    RECT client{};
    GetClientRect(main, &client);
    RECT viewRect{};
    GetClientRect(view, &viewRect);
    wchar_t title[64] = {};
    GetWindowTextW(main, title, 64);
    record("maximizebox=" + std::to_string((style & WS_MAXIMIZEBOX) ? 1 : 0));
    record("thickframe=" + std::to_string((style & WS_THICKFRAME) ? 1 : 0));
    record("minimizebox=" + std::to_string((style & WS_MINIMIZEBOX) ? 1 : 0));
    record("client=" + std::to_string(client.right - client.left) + "x" + std::to_string(client.bottom - client.top));
    record("viewsize=" + std::to_string(viewRect.right) + "x" + std::to_string(viewRect.bottom));
    const LONG_PTR viewStyle = GetWindowLongPtrW(view, GWL_STYLE);
    record("viewchild=" + std::to_string((viewStyle & WS_CHILD) ? 1 : 0));
    record("viewcaption=" + std::to_string((viewStyle & WS_CAPTION) ? 1 : 0));
    record(std::string("title=") + (std::wstring(title) == L"Zendor" ? "Zendor" : "other"));
    record(std::string("icon=") + (GetClassLongPtrW(main, GCLP_HICON) ? "1" : "0"));
}

std::string sizeOf(const RECT& rect)
{
    return std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

// With ZENDOR_RECORD_DPI_CHANGE=<dpi>: the window is told that it moved to a monitor of that
// DPI, as Windows tells it, with the frame Windows suggests. The view then scales itself by
// the change, as a toolkit's child window does once its parent is done.
bool changeDpi(HWND view)
{
    char text[16];
    if (!GetEnvironmentVariableA("ZENDOR_RECORD_DPI_CHANGE", text, sizeof text))
        return false;
    const int dpi = std::atoi(text);
    HWND main = GetAncestor(view, GA_ROOT);
    RECT frame{0, 0, MulDiv(540, dpi, 96), MulDiv(700, dpi, 96)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE)), FALSE, 0);
    RECT placed{};
    GetWindowRect(main, &placed);
    const RECT suggested{placed.left, placed.top, placed.left + frame.right - frame.left,
                         placed.top + frame.bottom - frame.top};
    record("dpi.suggested=" + sizeOf(suggested));
    SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    RECT own{};
    GetClientRect(view, &own);
    SetWindowPos(view, nullptr, 0, 0, MulDiv(own.right, dpi, 96), MulDiv(own.bottom, dpi, 96),
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    return true;
}

void recordAfterDpiChange(HWND view)
{
    HWND main = GetAncestor(view, GA_ROOT);
    RECT placed{};
    GetWindowRect(main, &placed);
    RECT client{};
    GetClientRect(main, &client);
    RECT viewRect{};
    GetClientRect(view, &viewRect);
    record("dpi.window=" + sizeOf(placed));
    record("dpi.client=" + sizeOf(client));
    record("dpi.viewsize=" + sizeOf(viewRect));
}

// With ZENDOR_RECORD_STAY set the window stays until a link arrives from a later launch.
bool staysForLinks()
{
    return GetEnvironmentVariableA("ZENDOR_RECORD_STAY", nullptr, 0) > 0;
}

void listenForLinks()
{
    g_messenger->set_handler(
        g_messenger->context, "zendor/deep_links",
        [](const char*, const char* message, void*) {
            record(std::string("deep_links=") + message);
            PostMessageW(GetAncestor(g_view, GA_ROOT), WM_CLOSE, 0, 0);
        },
        nullptr);
    g_messenger->send(
        g_messenger->context, "zendor/deep_links", R"({"method":"listen","args":null})",
        [](const char* reply, void*) { record(std::string("listen=") + (reply ? reply : "none")); }, nullptr);
}

LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_TIMER && wparam == kInspectTimer) {
        KillTimer(window, kInspectTimer);
        if (staysForLinks()) {
            listenForLinks();
            inspectMainWindow(window);
            return 0;
        }
        inspectMainWindow(window);
        if (changeDpi(window)) {
            SetTimer(window, kAfterDpiChangeTimer, 200, nullptr);
            return 0;
        }
        // What the close button does.
        PostMessageW(GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
        return 0;
    }
    if (message == WM_TIMER && wparam == kAfterDpiChangeTimer) {
        KillTimer(window, kAfterDpiChangeTimer);
        recordAfterDpiChange(window);
        PostMessageW(GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

std::string utf8Of(const wchar_t* text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(length > 0 ? length - 1 : 0, '\0');
    if (length > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// The runner's version resource as the application would read it back.
void recordVersionResource()
{
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    std::string data(size, '\0');
    if (size == 0 || !GetFileVersionInfoW(program, 0, size, data.data()))
        return;
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translation = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
        length >= sizeof(Translation)) {
        char text[32];
        std::snprintf(text, sizeof text, "%04x/%04x", translation->language, translation->codePage);
        record(std::string("version.Translation=") + text);
    }
    for (const wchar_t* key : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
                               L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        wchar_t* value = nullptr;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + key;
        if (VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
            record("version." + utf8Of(key) + "=" + hexOf(utf8Of(value)));
    }
}

int start(const ZendorAppStartInfo* info)
{
    recordVersionResource();
    g_messenger = info->messenger;
    record("argc=" + std::to_string(info->argc));
    for (int i = 0; i < info->argc; ++i)
        record("arg=" + hexOf(info->argv[i]));
    // Pinned: the counter must outlive the engine, which unloads this library
    // before the runner posts the quit message.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&record), &self);
    countQuitMessages();
    return 0;
}

void* createView(void* parent, int width, int height)
{
    record("view=" + std::to_string(width) + "x" + std::to_string(height));
    record(std::string("parent=") + (parent && IsWindow(static_cast<HWND>(parent)) ? "window" : "none"));
    WNDCLASSW viewClass{};
    viewClass.lpfnWndProc = &viewProc;
    viewClass.hInstance = GetModuleHandleW(nullptr);
    viewClass.lpszClassName = L"ZENDOR_RECORDING_VIEW";
    RegisterClassW(&viewClass);
    // As the application makes its view: a child of the runner's window from the start.
    g_view = CreateWindowExW(0, viewClass.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                             static_cast<HWND>(parent), nullptr, viewClass.hInstance, nullptr);
    SetTimer(g_view, kInspectTimer, 10, nullptr);
    return g_view;
}

const ZendorAppEntry kEntry{
    ZENDOR_APP_ENTRY_VERSION,
    &start,
    &createView,
    [](void* view) -> void* { return view; },
    [](void*, void*, uint32_t, uintptr_t, intptr_t, intptr_t*) { return false; },
    [] { record("fonts=reloaded"); },
    []() -> int { return 1; },
    [](void* view) {
        record("destroy_view=1");
        DestroyWindow(static_cast<HWND>(view));
    },
    [] { record("shutdown=1"); },
};

} // namespace

extern "C" ZENDOR_APP_EXPORT const ZendorAppEntry* zendor_app_entry(void)
{
    return &kEntry;
}
