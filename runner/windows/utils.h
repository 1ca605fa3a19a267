#pragma once

#include <string>
#include <vector>

namespace zendor {

// Opens a console for the process and points stdout and stderr at it.
void CreateAndAttachConsole();

// The command-line arguments after the program's name, as UTF-8.
std::vector<std::string> GetCommandLineArguments();

// Empty for null input and for text that is not valid UTF-16.
std::string Utf8FromUtf16(const wchar_t* utf16);

} // namespace zendor
