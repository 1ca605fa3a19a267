#pragma once

#include "core/widget/earlier_input_guard.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

namespace zendor {

class OverlayRoute;

// The modal layers of one window, in z-order, above the page; the window's navigator treats
// them as its topmost routes. Floating messages (snack bars, toasts) stay above every layer
// and never block the page.
class OverlayHost : public QObject {
    Q_OBJECT
public:
    // The host of context's window, made on first use and owned by the window.
    static OverlayHost& of(QWidget* context);

    QWidget* window() const { return window_; }

    // Shows route over everything already shown; the host keeps it sized to the window.
    void push(OverlayRoute* route);
    OverlayRoute* top() const;
    int routeCount() const;
    // Whether a route that holds messages back (Options::holdsMessages) stands.
    bool holdsMessages() const;

    // Closes the top route with result, as a navigator pop does. False when there is none.
    bool popTop(const QVariant& result = {});
    // The back action: the top route decides (a non-dismissible dialog refuses it).
    // False when there is no route or the top one is hidden while a page it opened is in
    // front, so the navigator handles back itself.
    bool handleBack();

    // A widget that floats above every route (snack bar, toast); placed by its owner.
    void addFloating(QWidget* widget);

    // What lay under the pointer or the focus went (a route closed, a page left): input that
    // began before, the second click of the double click that closed it or a key held since,
    // reaches nothing the window shows now.
    void dropInputBegunBefore();

signals:
    void routePushed(zendor::OverlayRoute* route);
    void routeClosed(zendor::OverlayRoute* route, const QVariant& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OverlayHost(QWidget* window);
    void raiseFloating();
    void removeRoute(OverlayRoute* route);
    void restoreFocus(OverlayRoute* closed);

    QWidget* window_;
    EarlierInputGuard earlierInput_{*window_};
    QList<QPointer<OverlayRoute>> routes_;
    QList<QPointer<QWidget>> floating_;
};

} // namespace zendor
