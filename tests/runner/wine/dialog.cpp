// Waits for a message box of the given title, prints its text as the hex of its
// UTF-8 bytes and presses its button. Exits 0 once pressed, 1 when none came.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string hexOfUtf8(const std::wstring& text)
{
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr, nullptr);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : utf8) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 100;
    for (int attempt = 0; attempt < 600; ++attempt) {
        // A message box is a dialog of the system's class "#32770"; its text is the static of id 0xFFFF.
        if (HWND box = FindWindowW(L"#32770", argv[1])) {
            wchar_t text[1024] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 1024);
            std::printf("text=%s\n", hexOfUtf8(text).c_str());
            std::fflush(stdout);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
