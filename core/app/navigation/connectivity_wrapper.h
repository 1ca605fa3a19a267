#pragma once

#include "core/network/connectivity_service.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace zendor {

class ConnectivityRecheckGuard;
class OfflineRibbon;

// What every routed page is shown inside. An operating-system network change (and any later
// rebuild, such as a theme change) asks the shared guard for a reachability re-check; the
// status stream, which starts connected, decides whether OfflineRibbon lies over the page.
// The page itself is never rebuilt or moved: the ribbon is a layer above it.
class ConnectivityWrapper : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRibbonSize = 70;
    static constexpr double kRibbonOpacity = 0.5;

    // Listens to the application's shared service and guard (see installShared).
    explicit ConnectivityWrapper(QWidget* page, QWidget* parent = nullptr);
    ConnectivityWrapper(QWidget* page, ConnectivityService& service, ConnectivityRecheckGuard& guard,
                        QWidget* parent = nullptr);
    ~ConnectivityWrapper() override;

    // The process-wide service the pages listen to, with its guard on the real clock.
    static void installShared(ConnectivityService& service);

    QWidget* page() const { return page_; }
    // The ribbon while offline, else null.
    OfflineRibbon* ribbon() const { return ribbon_; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutPage();
    void listenTo(ConnectivityService& service);
    void onOuterBuilt();
    void showStatus(ConnectionStatus status);
    void placeRibbon();

    QWidget* page_;
    QPointer<ConnectivityService> service_;
    ConnectivityRecheckGuard* guard_ = nullptr;
    std::optional<ConnectivityService::Subscription> subscription_;
    ConnectionStatus status_{true};
    bool holdsEvent_ = false;
    OfflineRibbon* ribbon_ = nullptr;
};

} // namespace zendor
