// What the engine starts: the data folder's three paths and the arguments.
#pragma once

#include "engine/include/zendor_engine.h"

#include <string>
#include <utility>
#include <vector>

namespace zendor {

using PathString = std::basic_string<ZendorPathChar>;

// Only builds the paths; nothing here checks that they exist. The accessors return references, so
// they, and C pointers taken from them, are good only while the Project lives.
class Project {
public:
    // dataFolder is relative to the program's folder, or absolute.
    explicit Project(const PathString& dataFolder)
        : assetsPath_(dataFolder + separator() + literal("assets")),
          icuDataPath_(dataFolder + separator() + literal("icudtl.dat")),
          aotLibraryPath_(dataFolder + separator() + literal("app.so"))
    {
    }

    const PathString& assetsPath() const { return assetsPath_; }
    const PathString& icuDataPath() const { return icuDataPath_; }
    const PathString& aotLibraryPath() const { return aotLibraryPath_; }
    // Stays empty, as nothing here sets it; the engine reads that as the library's default entry
    // point.
    const std::string& entrypoint() const { return entrypoint_; }
    const std::vector<std::string>& entrypointArguments() const { return arguments_; }
    void setEntrypointArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }

private:
    static PathString separator()
    {
#ifdef _WIN32
        return L"\\";
#else
        return "/";
#endif
    }
    static PathString literal(const char* ascii)
    {
        // Widens each char to one path character, wchar_t on Windows, so it suits ASCII names
        // only.
        return PathString(ascii, ascii + std::char_traits<char>::length(ascii));
    }

    PathString assetsPath_;
    PathString icuDataPath_;
    PathString aotLibraryPath_;
    std::string entrypoint_;
    std::vector<std::string> arguments_;
};

} // namespace zendor
