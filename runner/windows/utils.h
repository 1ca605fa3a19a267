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

// The application's toolkit needs Windows 10 or later; on an older system its
// library would not load.
bool RunsOnWindows10OrLater();
// Tells the user, on the error stream and in a message box, and returns once the box is closed.
void ReportWindowsTooOld();

} // namespace zendor
