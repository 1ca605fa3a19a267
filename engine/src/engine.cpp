/*
 * Implements the C interface through which a runner starts the application library and shows its
 * view. ZendorEngineCreate checks the data paths, loads the library, fetches its entry table and
 * calls start; most other functions check their arguments and forward through that table. The
 * messenger inside the engine links plugins and application and is handed over at start. A view
 * controller takes over the engine it is given, so an engine ends through its controller or
 * through ZendorEngineDestroy, not both.
 */
#include "engine/include/zendor_app_entry.h"
#include "engine/include/zendor_engine.h"
#include "engine/src/messenger.h"
#include "engine/src/platform.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The library is declared first so that it is destroyed last: app points to a table the library
// supplied, and shutdown and the registrars' destructors need its code loaded.
struct ZendorEngine {
    std::unique_ptr<zendor::LoadedLibrary> library;
    const ZendorAppEntry* app = nullptr;
    bool started = false;
    ZendorMessenger messenger;
    std::map<std::string, std::unique_ptr<ZendorPluginRegistrar>> registrars;

    ~ZendorEngine()
    {
        // Plugin objects go first, while the application is still running and the messenger, a
        // member, still exists.
        registrars.clear();
        // started is set only after start returned 0, so an engine that failed earlier, perhaps
        // with app still null, skips shutdown.
        if (started && app->shutdown)
            app->shutdown();
    }
};

struct ZendorView {
    ZendorEngine* engine = nullptr;
    void* appView = nullptr;
};

struct ZendorViewController {
    std::unique_ptr<ZendorEngine> engine;
    ZendorView view;

    // The view must go before the engine: this body runs first, and only then does the engine
    // member's destructor shut the application down.
    ~ZendorViewController()
    {
        if (view.appView && engine->app->destroy_view)
            engine->app->destroy_view(view.appView);
    }
};

namespace {

// A relative path counts from the program's folder, not the working directory: for a program in
// /opt/app, "data" gives /opt/app/data. A null path gives the program's folder itself.
fs::path resolve(const ZendorPathChar* path)
{
    const fs::path given = path ? fs::path(path) : fs::path();
    return given.is_absolute() ? given : zendor::programDirectory() / given;
}

bool reportMissing(const fs::path& path, const char* what)
{
    std::cerr << "Zendor engine: missing " << what << ": " << zendor::pathToUtf8(path) << std::endl;
    return false;
}

// Stops at the first missing item, so only that one is reported. The error_code overloads turn a
// file system error into false instead of an exception.
bool checkDataFolder(const fs::path& assets, const fs::path& icuData, const fs::path& library)
{
    std::error_code error;
    if (!fs::is_directory(assets, error))
        return reportMissing(assets, "assets folder");
    if (!fs::is_regular_file(icuData, error))
        return reportMissing(icuData, "Unicode data file");
    if (!fs::is_regular_file(library, error))
        return reportMissing(library, "application library");
    return true;
}

const ZendorAppEntry* resolveEntry(const zendor::LoadedLibrary& library)
{
    const auto entry = reinterpret_cast<ZendorAppEntryFunction>(library.symbol(ZENDOR_APP_ENTRY_SYMBOL));
    const ZendorAppEntry* table = entry ? entry() : nullptr;
    // start and create_view are later called without a check, so a table lacking either is refused
    // here. The other functions are optional and tested before each call.
    if (!table || table->version != ZENDOR_APP_ENTRY_VERSION || !table->start || !table->create_view) {
        std::cerr << "Zendor engine: the application library has no usable entry table" << std::endl;
        return nullptr;
    }
    return table;
}

} // namespace

extern "C" {

ZendorEngineRef ZendorEngineCreate(const ZendorEngineProperties* properties)
{
    if (!properties)
        return nullptr;
    const fs::path assets = resolve(properties->assets_path);
    const fs::path icuData = resolve(properties->icu_data_path);
    const fs::path libraryPath = resolve(properties->aot_library_path);
    if (!checkDataFolder(assets, icuData, libraryPath))
        return nullptr;

    auto engine = std::make_unique<ZendorEngine>();
    std::string error;
    engine->library = zendor::LoadedLibrary::open(libraryPath, error);
    if (!engine->library) {
        std::cerr << "Zendor engine: cannot load " << zendor::pathToUtf8(libraryPath) << ": " << error << std::endl;
        return nullptr;
    }
    engine->app = resolveEntry(*engine->library);
    if (!engine->app)
        return nullptr;

    const std::string assetsUtf8 = zendor::pathToUtf8(assets);
    // info and assetsUtf8 last only until this function returns, while the messenger table belongs
    // to the engine and lives as long as it does.
    const ZendorAppStartInfo info{properties->entrypoint ? properties->entrypoint : "", properties->entrypoint_argc,
                                  properties->entrypoint_argv, assetsUtf8.c_str(), engine->messenger.appMessenger()};
    if (engine->app->start(&info) != 0) {
        std::cerr << "Zendor engine: the application failed to start" << std::endl;
        return nullptr;
    }
    engine->started = true;
    return engine.release();
}

bool ZendorEngineDestroy(ZendorEngineRef engine)
{
    delete engine;
    return true;
}

ZendorMessengerRef ZendorEngineGetMessenger(ZendorEngineRef engine)
{
    return engine ? &engine->messenger : nullptr;
}

void ZendorEngineReloadSystemFonts(ZendorEngineRef engine)
{
    if (engine && engine->app->reload_system_fonts)
        engine->app->reload_system_fonts();
}

ZendorPluginRegistrarRef ZendorEngineGetPluginRegistrar(ZendorEngineRef engine, const char* pluginName)
{
    if (!engine || !pluginName)
        return nullptr;
    // A new name gets an empty pointer, filled just below; asking again with the same name gives
    // the same registrar, which the engine owns.
    auto& registrar = engine->registrars[pluginName];
    if (!registrar)
        registrar = std::make_unique<ZendorPluginRegistrar>(pluginName, &engine->messenger);
    return registrar.get();
}

ZendorViewControllerRef ZendorViewControllerCreate(int width, int height, void* parent_window, ZendorEngineRef engine)
{
    if (!engine)
        return nullptr;
    auto controller = std::make_unique<ZendorViewController>();
    // Ownership passes here, before the view exists, so a failed create_view destroys the engine
    // too and the caller must not use it again.
    controller->engine.reset(engine);
    controller->view.engine = engine;
    controller->view.appView = engine->app->create_view(parent_window, width, height);
    if (!controller->view.appView) {
        std::cerr << "Zendor engine: the application could not create its view" << std::endl;
        return nullptr;
    }
    return controller.release();
}

void ZendorViewControllerDestroy(ZendorViewControllerRef controller)
{
    delete controller;
}

ZendorEngineRef ZendorViewControllerGetEngine(ZendorViewControllerRef controller)
{
    return controller ? controller->engine.get() : nullptr;
}

ZendorViewRef ZendorViewControllerGetView(ZendorViewControllerRef controller)
{
    return controller && controller->view.appView ? &controller->view : nullptr;
}

bool ZendorViewControllerHandleTopLevelWindowProc(ZendorViewControllerRef controller, void* window, uint32_t message,
                                                  uintptr_t wparam, intptr_t lparam, intptr_t* result)
{
    if (!controller || !result || !controller->engine->app->handle_window_message)
        return false;
    return controller->engine->app->handle_window_message(controller->view.appView, window, message, wparam, lparam,
                                                          result);
}

void* ZendorViewGetNativeWindow(ZendorViewRef view)
{
    if (!view || !view->engine->app->view_native_window)
        return nullptr;
    return view->engine->app->view_native_window(view->appView);
}

unsigned ZendorGetDpiForMonitor(void* monitor)
{
    return zendor::dpiForMonitor(monitor);
}

void ZendorResyncOutputStreams(void)
{
    // The engine writes through the C runtime it shares with the runner, so
    // flushing and re-syncing the C++ streams with the reopened C streams is all
    // it takes.
    std::fflush(stdout);
    std::fflush(stderr);
    std::ios::sync_with_stdio(true);
}

#ifndef _WIN32
int ZendorViewControllerRunEventLoop(ZendorViewControllerRef controller)
{
    if (!controller || !controller->engine->app->run_event_loop)
        return 1;
    return controller->engine->app->run_event_loop();
}
#endif

} // extern "C"
