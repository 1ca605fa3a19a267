#pragma once

#include "core/base/platform_messenger.h"
#include "engine/include/zendor_app_entry.h"

#include <QSize>
#include <QStringList>

#include <memory>

class QApplication;
class QWidget;

namespace zendor {

class AppRootMount;
class TerminationSignals;

// What the engine starts in the library: the guarded Qt application, the
// messenger to the native plugins, start-up, and the top-level view that
// shows AppRoot once start-up reaches it.
class AppHost {
public:
    explicit AppHost(const ZendorAppStartInfo& info);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // The engine's entry-point arguments; the application does not use them.
    const QStringList& arguments() const { return arguments_; }
    PlatformMessenger& messenger() { return *messenger_; }

    // Physical pixels. With a parent (the runner's native window) a frameless child that fills
    // it; without one a top-level window, placed like the Windows runner's.
    QWidget* createView(void* parent, int width, int height);
    void destroyView(QWidget* view);
    void reloadSystemFonts();
    int runEventLoop();
    // For an exit() while the application runs, when nothing may be torn down any more: writes
    // the preference files now, touching no widget and running no event.
    void saveBeforeExit();

private:
    static void fillNativeParent(QWidget& view, void* parent, QSize physical);
    static void placeAsTopLevel(QWidget& view, QSize size);

    QStringList arguments_;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<PlatformMessenger> messenger_;
    std::unique_ptr<TerminationSignals> terminationSignals_;
    std::unique_ptr<AppRootMount> rootMount_;
};

} // namespace zendor
