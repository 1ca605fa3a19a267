// The embedding layer between a runner and the application library.
// Plain C so that runners and plugins built with any compiler can use it.
#ifndef ZENDOR_ENGINE_H
#define ZENDOR_ENGINE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef _WIN32
typedef wchar_t ZendorPathChar;
#else
typedef char ZendorPathChar;
#endif

typedef struct ZendorEngine* ZendorEngineRef;
typedef struct ZendorViewController* ZendorViewControllerRef;
typedef struct ZendorView* ZendorViewRef;
typedef struct ZendorMessenger* ZendorMessengerRef;
typedef struct ZendorPluginRegistrar* ZendorPluginRegistrarRef;
typedef struct ZendorMessageResponseHandle ZendorMessageResponseHandle;

// Paths are relative to the folder that holds the program, or absolute.
typedef struct {
    const ZendorPathChar* assets_path;
    const ZendorPathChar* icu_data_path;
    const ZendorPathChar* aot_library_path;
    // Empty or null: the library's default entry point.
    const char* entrypoint;
    int entrypoint_argc;
    const char* const* entrypoint_argv;
} ZendorEngineProperties;

// Null when the data folder is missing or incomplete or the library cannot
// be loaded; the reason goes to the error stream.
ZendorEngineRef ZendorEngineCreate(const ZendorEngineProperties* properties);
// Releases an engine that no view controller took over.
bool ZendorEngineDestroy(ZendorEngineRef engine);
ZendorMessengerRef ZendorEngineGetMessenger(ZendorEngineRef engine);
void ZendorEngineReloadSystemFonts(ZendorEngineRef engine);
ZendorPluginRegistrarRef ZendorEngineGetPluginRegistrar(ZendorEngineRef engine, const char* plugin_name);

// Width and height in physical pixels; the view is a child of parent_window (an HWND on
// Windows) when one is given. The controller takes over the engine (also when creation fails)
// and releases it with itself.
ZendorViewControllerRef ZendorViewControllerCreate(int width, int height, void* parent_window, ZendorEngineRef engine);
void ZendorViewControllerDestroy(ZendorViewControllerRef controller);
ZendorEngineRef ZendorViewControllerGetEngine(ZendorViewControllerRef controller);
ZendorViewRef ZendorViewControllerGetView(ZendorViewControllerRef controller);
// Gives the view the first look at a message of its top-level window.
// True when handled; *result then holds what the window procedure returns.
bool ZendorViewControllerHandleTopLevelWindowProc(ZendorViewControllerRef controller, void* window, uint32_t message,
                                                  uintptr_t wparam, intptr_t lparam, intptr_t* result);
// The view's native window (an HWND on Windows).
void* ZendorViewGetNativeWindow(ZendorViewRef view);

// 96 means 100 %.
unsigned ZendorGetDpiForMonitor(void* monitor);
// After the standard handles changed (a console was attached).
void ZendorResyncOutputStreams(void);

#ifndef _WIN32
// Hosts without a native message loop of their own hand it to the view.
int ZendorViewControllerRunEventLoop(ZendorViewControllerRef controller);
#endif

// Messenger: named channels carrying UTF-8 JSON texts, all on the UI thread.
typedef void (*ZendorMessageCallback)(ZendorMessengerRef messenger, const char* channel, const char* message,
                                      const ZendorMessageResponseHandle* response, void* user_data);
// Answers the message identified by response, exactly once.
void ZendorMessengerSendResponse(ZendorMessengerRef messenger, const ZendorMessageResponseHandle* response,
                                 const char* reply);
// Null callback removes the channel's handler.
void ZendorMessengerSetCallback(ZendorMessengerRef messenger, const char* channel, ZendorMessageCallback callback,
                                void* user_data);
// Sends a message without reply (an event) to the application's side.
bool ZendorMessengerSend(ZendorMessengerRef messenger, const char* channel, const char* message);

ZendorMessengerRef ZendorPluginRegistrarGetMessenger(ZendorPluginRegistrarRef registrar);
const char* ZendorPluginRegistrarGetName(ZendorPluginRegistrarRef registrar);
// The registrar destroys the object with the engine, before the messenger goes.
void ZendorPluginRegistrarAddOwnedObject(ZendorPluginRegistrarRef registrar, void (*destroy)(void* object),
                                         void* object);

#ifdef __cplusplus
}
#endif

#endif
