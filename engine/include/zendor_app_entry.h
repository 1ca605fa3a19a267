// The entry table the application library exports for the engine.
#ifndef ZENDOR_APP_ENTRY_H
#define ZENDOR_APP_ENTRY_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZENDOR_APP_ENTRY_SYMBOL "zendor_app_entry"
#define ZENDOR_APP_ENTRY_VERSION 2

#if defined(_WIN32)
#define ZENDOR_APP_EXPORT __declspec(dllexport)
#else
#define ZENDOR_APP_EXPORT __attribute__((visibility("default")))
#endif

typedef struct ZendorAppReplyToken ZendorAppReplyToken;

// Called with the reply text (UTF-8 JSON), null when no handler answered.
typedef void (*ZendorAppReplyCallback)(const char* reply, void* user_data);
// Called for messages the native side sends to the application (events).
typedef void (*ZendorAppMessageCallback)(const char* channel, const char* message, void* user_data);

// The engine's messenger as the application sees it.
typedef struct {
    void* context;
    void (*send)(void* context, const char* channel, const char* message, ZendorAppReplyCallback reply,
                 void* user_data);
    void (*set_handler)(void* context, const char* channel, ZendorAppMessageCallback handler, void* user_data);
} ZendorAppMessenger;

typedef struct {
    const char* entrypoint;
    int argc;
    const char* const* argv;
    // Absolute path of the assets folder.
    const char* assets_path;
    const ZendorAppMessenger* messenger;
} ZendorAppStartInfo;

typedef struct {
    uint32_t version;
    // Zero on success.
    int (*start)(const ZendorAppStartInfo* info);
    // Physical pixels; null on failure. With a parent (an HWND on Windows) the view is made as
    // a frameless child filling it from the start; without one it is a top-level window.
    void* (*create_view)(void* parent, int width, int height);
    void* (*view_native_window)(void* view);
    bool (*handle_window_message)(void* view, void* window, uint32_t message, uintptr_t wparam, intptr_t lparam,
                                  intptr_t* result);
    void (*reload_system_fonts)(void);
    // For hosts without a message loop; returns the exit code.
    int (*run_event_loop)(void);
    void (*destroy_view)(void* view);
    void (*shutdown)(void);
} ZendorAppEntry;

typedef const ZendorAppEntry* (*ZendorAppEntryFunction)(void);

#ifdef __cplusplus
}
#endif

#endif
