// Loads the SQLite library the way the application's database will, and
// reports its version; an error reply when the library is not there.
#include "engine/client/method_channel.h"
#include "engine/src/platform.h"
#include "plugins/plugins.h"

#include <memory>

namespace zendor {

namespace {

#ifdef _WIN32
constexpr const wchar_t kSqliteLibrary[] = L"sqlite3.dll";
#else
// The name with the major version is the one the runtime library carries; the plain .so link
// usually comes with development packages.
constexpr const char kSqliteLibrary[] = "libsqlite3.so.0";
#endif

// Keeps the library loaded between calls, so that only the first successful one has to open it.
struct SqlitePlugin {
    std::unique_ptr<LoadedLibrary> library;
    std::string loadError;

    // The returned text lies inside the loaded library, so it is valid only while the library
    // member holds it.
    const char* version()
    {
        // A failed open leaves the pointer null, so the next call tries again.
        if (!library)
            library = LoadedLibrary::open(kSqliteLibrary, loadError);
        if (!library)
            return nullptr;
        using VersionFunction = const char* (*)();
        const auto libversion = reinterpret_cast<VersionFunction>(library->symbol("sqlite3_libversion"));
        return libversion ? libversion() : nullptr;
    }
};

} // namespace

void SqlitePluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    // The registrar owns the plugin object and the handler holds a mere reference to it, so the
    // object must live as long as the handler can be called.
    auto& plugin = ownByRegistrar(registrar, std::make_unique<SqlitePlugin>());
    registerMethodChannel(
        registrar, channels::kSqlite, [&plugin](const std::string& method, const PluginJson&, MethodResult result) {
            if (method != "getVersion") {
                result.notImplemented(method);
                return;
            }
            if (const char* version = plugin.version())
                result.success({{"version", version}});
            else
                result.error("unavailable", "The SQLite library could not be loaded: " + plugin.loadError);
        });
}

} // namespace zendor
