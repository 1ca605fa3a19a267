// The few operating-system services the engine needs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace zendor {

std::filesystem::path programDirectory();
std::string pathToUtf8(const std::filesystem::path& path);

class LoadedLibrary {
public:
    // Null on failure, with the system's reason in error.
    static std::unique_ptr<LoadedLibrary> open(const std::filesystem::path& path, std::string& error);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    void* symbol(const char* name) const;

private:
    explicit LoadedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

unsigned dpiForMonitor(void* monitor);

} // namespace zendor
