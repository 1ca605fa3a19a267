/*
 * Converts between UTF-8 and UTF-16 for Win32 calls, measuring the result first and then filling a
 * string of that size.
 */
#pragma once

#include <windows.h>

#include <string>

namespace zendor {

inline std::wstring WideFromUtf8(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    // With an explicit length no terminator is counted: the two bytes of "é" give a length of 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

inline std::string Utf8FromWide(const std::wstring& wide)
{
    // Empty text returns early because the conversion call fails for a length of zero.
    if (wide.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

} // namespace zendor
