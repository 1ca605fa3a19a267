// The shared library the runner loads: its entry table is exported from here.
#include "core/app/app_host.h"
#include "engine/include/zendor_app_entry.h"

#include <QWidget>

#include <memory>

namespace {

std::unique_ptr<zendor::AppHost> g_host;

QWidget* asWidget(void* view)
{
    return static_cast<QWidget*>(view);
}

const ZendorAppEntry kEntry{
    ZENDOR_APP_ENTRY_VERSION,
    [](const ZendorAppStartInfo* info) -> int {
        if (!info || !info->messenger || g_host)
            return 1;
        g_host = std::make_unique<zendor::AppHost>(*info);
        return 0;
    },
    [](int width, int height) -> void* { return g_host ? g_host->createView(width, height) : nullptr; },
    [](void* view) -> void* { return reinterpret_cast<void*>(asWidget(view)->winId()); },
    // Linux has no native messages for the view to look at first.
    [](void*, void*, uint32_t, uintptr_t, intptr_t, intptr_t*) { return false; },
    [] {
        if (g_host)
            g_host->reloadSystemFonts();
    },
    []() -> int { return g_host ? g_host->runEventLoop() : 1; },
    [](void* view) {
        if (g_host)
            g_host->destroyView(asWidget(view));
    },
    [] { g_host.reset(); },
};

} // namespace

extern "C" ZENDOR_APP_EXPORT const ZendorAppEntry* zendor_app_entry(void)
{
    return &kEntry;
}
