/*
 * Remembers the view and the go-ahead, and creates the root inside the view when the second of
 * them arrives. Both public calls end in mountIfReady, which does nothing while a root exists.
 */
#include "core/app/root/app_root_mount.h"

#include "core/app/navigation/connectivity_wrapper.h"
#include "core/app/root/app_root.h"
#include "core/base/app_settings.h"
#include "core/widget/theme/app_spacing.h"

#include <QCoreApplication>

#include <QVBoxLayout>

namespace zendor {

AppRootMount::AppRootMount(PlatformMessenger& messenger) : messenger_(messenger)
{
}

void AppRootMount::setView(QWidget* view)
{
    view_ = view;
    mountIfReady();
}

void AppRootMount::showRoot()
{
    rootWanted_ = true;
    mountIfReady();
}

void AppRootMount::mountIfReady()
{
    // view_ and root_ are QPointers: if the view is destroyed with its root, both read as null and
    // a new view mounts again.
    if (!rootWanted_ || !view_ || root_)
        return;
    auto* layout = view_->layout();
    if (!layout) {
        layout = new QVBoxLayout(view_);
        layout->setContentsMargins(Spacing::noMargins);
    }
    // The pages' wrappers listen to the one service of the process.
    ConnectivityWrapper::installShared(ConnectivityService::instance());
    root_ = new AppRoot(AppRootOptions{.messenger = &messenger_}, view_);
    layout->addWidget(root_);
}

} // namespace zendor
