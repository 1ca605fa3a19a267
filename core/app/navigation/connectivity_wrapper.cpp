#include "core/app/navigation/connectivity_wrapper.h"

#include "core/app/navigation/connectivity_recheck_guard.h"
#include "core/base/widget_clock.h"
#include "core/widget/message_announcement.h"
#include "core/widget/offline_ribbon.h"
#include "core/widget/routes_log.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QLoggingCategory>
#include <QStyle>
#include <QVBoxLayout>
#include <QtMath>

namespace zendor {
namespace {

// A desktop window has no system bar over its top edge.
constexpr double kTopInset = 0;

struct SharedConnectivity {
    QPointer<ConnectivityService> service;
    std::unique_ptr<ConnectivityRecheckGuard> guard;
};

SharedConnectivity& shared()
{
    static SharedConnectivity connectivity;
    return connectivity;
}

} // namespace

void ConnectivityWrapper::installShared(ConnectivityService& service)
{
    SharedConnectivity& connectivity = shared();
    connectivity.service = &service;
    connectivity.guard = std::make_unique<ConnectivityRecheckGuard>(
        WidgetClock::system(), [service = QPointer<ConnectivityService>(&service)] {
            if (service)
                service->refreshConnectionStatus();
        });
}

ConnectivityWrapper::ConnectivityWrapper(QWidget* page, QWidget* parent) : QWidget(parent), page_(page)
{
    layOutPage();
    const SharedConnectivity& connectivity = shared();
    if (connectivity.service && connectivity.guard) {
        guard_ = connectivity.guard.get();
        listenTo(*connectivity.service);
    } else {
        qCWarning(lcRoutes) << "no connectivity service is installed; pages show no offline ribbon";
    }
}

ConnectivityWrapper::ConnectivityWrapper(QWidget* page, ConnectivityService& service, ConnectivityRecheckGuard& guard,
                                         QWidget* parent)
    : QWidget(parent), page_(page), guard_(&guard)
{
    layOutPage();
    listenTo(service);
}

ConnectivityWrapper::~ConnectivityWrapper() = default;

void ConnectivityWrapper::layOutPage()
{
    setObjectName(QStringLiteral("connectivityWrapper"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    layout->addWidget(page_);
    // Subscribes to theme changes, which rebuild the outer part.
    appThemeOf(this);
}

void ConnectivityWrapper::listenTo(ConnectivityService& service)
{
    service_ = &service;
    connect(&service, &ConnectivityService::connectivityChanged, this, [this] {
        holdsEvent_ = true;
        onOuterBuilt();
    });
    subscription_.emplace(service.listen([this](ConnectionStatus status) { showStatus(status); }));
}

void ConnectivityWrapper::onOuterBuilt()
{
    if (holdsEvent_ && guard_)
        guard_->requestRecheck();
}

void ConnectivityWrapper::showStatus(ConnectionStatus status)
{
    const bool wentOffline = status_.isConnected && !status.isConnected;
    status_ = status;
    if (status.isConnected) {
        delete ribbon_;
        ribbon_ = nullptr;
        return;
    }
    if (ribbon_)
        return;
    QColor colour = appThemeOf(this).colors().danger;
    colour.setAlphaF(kRibbonOpacity);
    // Placed in its corner, the ribbon's own box starts at the corner.
    ribbon_ = new OfflineRibbon(nullptr, colour, kRibbonSize, QPointF(), kOfflineLabel, this);
    ribbon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeRibbon();
    ribbon_->show();
    // Painted alone, the ribbon would tell assistive technology nothing: it is a notification,
    // announced as a toast is, once per loss, by the page on screen.
    if (wentOffline && isVisible())
        announceMessage(*ribbon_, kOfflineLabel);
    else
        presentAsNotification(*ribbon_, kOfflineLabel);
}

// The ribbon takes only its corner, so assistive technology finds it there and not over the
// whole page.
void ConnectivityWrapper::placeRibbon()
{
    if (!ribbon_)
        return;
    const int side = qCeil(kRibbonSize);
    const int top = qCeil(kTopInset);
    ribbon_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), QRect(width() - side, top, side, side)));
    ribbon_->raise();
}

bool ConnectivityWrapper::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        placeRibbon();
    if (event->type() == ThemeChangeEvent::eventType()) {
        onOuterBuilt();
        // The ribbon takes the new palette's colour; the page stays as it is.
        if (ribbon_) {
            delete ribbon_;
            ribbon_ = nullptr;
            showStatus(status_);
        }
    }
    return QWidget::event(event);
}

void ConnectivityWrapper::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeRibbon();
}

} // namespace zendor

#include "moc_connectivity_wrapper.cpp"
