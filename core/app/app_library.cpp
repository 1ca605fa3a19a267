// The shared library the runner loads: its entry table is exported from here.
#include "core/app/app_host.h"
#include "engine/include/zendor_app_entry.h"

#include <QWidget>

#include <memory>

namespace {

// The host lives on the thread that started it, the GUI thread, and goes with the entry table's
// shutdown, in its own order. An exit() while it runs (Qt's X11 plugin calls one when the
// display goes away) destroys that thread's objects before any static, so the slot sees it
// before anything of ours is gone. Qt's own per-thread objects (its animation timers) may be,
// though, and any event run would call exit() again: the host cannot be torn down then, so it
// saves what must outlive the process and is left to it.
struct HostSlot {
    std::unique_ptr<zendor::AppHost> host;

    ~HostSlot()
    {
        if (host)
            host.release()->saveBeforeExit();
    }
};

std::unique_ptr<zendor::AppHost>& host()
{
    thread_local HostSlot slot;
    return slot.host;
}

QWidget* asWidget(void* view)
{
    return static_cast<QWidget*>(view);
}

const ZendorAppEntry kEntry{
    ZENDOR_APP_ENTRY_VERSION,
    [](const ZendorAppStartInfo* info) -> int {
        if (!info || !info->messenger || host())
            return 1;
        host() = std::make_unique<zendor::AppHost>(*info);
        return 0;
    },
    [](void* parent, int width, int height) -> void* {
        return host() ? host()->createView(parent, width, height) : nullptr;
    },
    [](void* view) -> void* { return reinterpret_cast<void*>(asWidget(view)->winId()); },
    // Linux has no native messages for the view to look at first.
    [](void*, void*, uint32_t, uintptr_t, intptr_t, intptr_t*) { return false; },
    [] {
        if (host())
            host()->reloadSystemFonts();
    },
    []() -> int { return host() ? host()->runEventLoop() : 1; },
    [](void* view) {
        if (host())
            host()->destroyView(asWidget(view));
    },
    [] { host().reset(); },
};

} // namespace

extern "C" ZENDOR_APP_EXPORT const ZendorAppEntry* zendor_app_entry(void)
{
    return &kEntry;
}
