#include "engine/src/platform.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

namespace zendor {

std::filesystem::path programDirectory()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

std::string pathToUtf8(const std::filesystem::path& path)
{
    return path.string();
}

std::unique_ptr<LoadedLibrary> LoadedLibrary::open(const std::filesystem::path& path, std::string& error)
{
    // Never unmapped: Qt keeps exit-time hooks that point into the library.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "unknown error";
        return nullptr;
    }
    return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(handle));
}

LoadedLibrary::~LoadedLibrary()
{
    dlclose(handle_);
}

void* LoadedLibrary::symbol(const char* name) const
{
    return dlsym(handle_, name);
}

unsigned dpiForMonitor(void*)
{
    // The application's toolkit scales on Linux itself; sizes stay logical.
    return 96;
}

} // namespace zendor
