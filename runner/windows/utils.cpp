/*
 * Start-up helpers for the Windows runner: a console for output, the arguments as UTF-8, and the
 * check and message for systems that are too old. The argument list is built with the strict
 * UTF-16 conversion defined here.
 */
#include "runner/windows/utils.h"

#include "engine/include/zendor_engine.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace zendor {

void CreateAndAttachConsole()
{
    // Fails when the process already has a console; the streams then stay as they are.
    if (!::AllocConsole())
        return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout))
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr))
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    // The engine is told as well, after the runner's own streams have been redirected.
    ZendorResyncOutputStreams();
}

std::vector<std::string> GetCommandLineArguments()
{
    int argc = 0;
    // The array and its strings are one block, so the single LocalFree below releases them all.
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argv == nullptr)
        return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8FromUtf16(argv[i]));
    ::LocalFree(argv);
    return arguments;
}

std::string Utf8FromUtf16(const wchar_t* utf16)
{
    if (utf16 == nullptr)
        return {};
    // A length of -1 reads up to the terminator and counts it: "abc" gives 4, cut to 3 at the end.
    // The flag makes a lone surrogate fail with 0 instead of being replaced.
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, nullptr, 0, nullptr, nullptr);
    if (length == 0)
        return {};
    std::string utf8(static_cast<size_t>(length), '\0');
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, utf8.data(), length, nullptr, nullptr) == 0)
        return {};
    utf8.resize(static_cast<size_t>(length) - 1); // the converted terminator
    return utf8;
}

bool RunsOnWindows10OrLater()
{
    // GetVersionEx answers what the manifest lists, not what runs; ntdll tells the truth.
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    // Every process has ntdll loaded, so a handle is enough and nothing needs freeing.
    const auto query = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW version{};
    // The size must be set before the call, since it tells the function which structure it is
    // given.
    version.dwOSVersionInfoSize = sizeof(version);
    if (!query || query(&version) != 0)
        return true; // unknown: let the loader decide
    // Windows 11 also reports major version 10, while Windows 8.1 reports 6.
    return version.dwMajorVersion >= 10;
}

void ReportWindowsTooOld()
{
    // A start from the desktop may have no console to show this line, hence the message box too.
    std::cerr << "Zendor needs Windows 10 or later." << std::endl;
    // The formatter splits Persian literals anew on every run.
    // clang-format off
    const wchar_t* message =
        L"زندور به ویندوز ۱۰ یا نسخه‌های جدیدتر آن نیاز دارد و روی این نسخه از ویندوز اجرا نمی‌شود.\n\n"
        L"Zendor needs Windows 10 or later";
    // clang-format on
    ::MessageBoxW(nullptr, message, L"Zendor", MB_OK | MB_ICONERROR | MB_RTLREADING | MB_RIGHT);
}

} // namespace zendor
