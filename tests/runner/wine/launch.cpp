// Starts a program with a command line that a Unix shell cannot spell: the
// argument "<lone-surrogate>" becomes a single unpaired UTF-16 surrogate.
// Exits with the program's exit code.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 100;
    std::wstring command_line;
    for (int i = 1; i < argc; ++i) {
        std::wstring argument = argv[i];
        if (argument == L"<lone-surrogate>")
            argument = std::wstring(1, static_cast<wchar_t>(0xD800));
        if (!command_line.empty())
            command_line += L' ';
        command_line += L'"' + argument + L'"';
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[1], command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 101;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 102;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
