#pragma once

#include "core/app/root/app_root.h"

#include <QPointer>
#include <QWidget>

namespace zendor {

class PlatformMessenger;

// Puts AppRoot into the engine's view once both exist: the view comes from the engine, the
// go-ahead from start-up after the registrations, in either order.
class AppRootMount {
public:
    explicit AppRootMount(PlatformMessenger& messenger);

    void setView(QWidget* view);
    // Start-up's last step.
    void showRoot();

    AppRoot* root() const { return root_; }

private:
    void mountIfReady();

    PlatformMessenger& messenger_;
    QPointer<QWidget> view_;
    QPointer<AppRoot> root_;
    bool rootWanted_ = false;
};

} // namespace zendor
