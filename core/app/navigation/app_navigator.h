#pragma once

#include "core/app/navigation/route_definition.h"
#include "core/widget/page_stack.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

namespace zendor {

class OverlayRoute;
class RouteScope;

// A stack of page routes over which the window's OverlayHost keeps dialogs and sheets, so
// closing "the top route" closes an open dialog before any page. Pages are built by the route
// generator (the route table), each in its own RouteScope, and stay alive while covered.
class AppNavigator : public QWidget, public PageStack {
    Q_OBJECT
public:
    explicit AppNavigator(RouteGenerator generate, QWidget* parent = nullptr);
    ~AppNavigator() override;

    // The navigator that shows context, or null.
    static AppNavigator* of(const QWidget* context);
    // Makes closeCurrentRoute close pages through the navigator of the context (else the main one).
    static void installAsPageRouteCloser();

    // Each push builds the route at once; an argument of the wrong type pushes nothing and is
    // reported to the guarded zone. A route's result is the value it was popped with (none
    // when it was removed or replaced without one).
    void pushNamed(const QString& name, std::any arguments = {});
    QCoro::Task<QVariant> pushNamedForResult(QString name, std::any arguments = {});
    // Replaces the top page; the replaced route completes with `result`.
    void pushReplacementNamed(const QString& name, std::any arguments = {}, const QVariant& result = {});
    // Pushes the route and removes the routes below it down to the first one `stays` keeps.
    void pushNamedAndRemoveUntil(const QString& name, const RoutePredicate& stays, std::any arguments = {});

    // Closes the top route with result: an open dialog or sheet first, else the top page
    // (never the only one). False when there was nothing to close.
    bool pop(const QVariant& result = {});
    // Closes the top page only.
    bool popPage(const QVariant& result = {});
    // Closes the page route that holds `page` (its content or a widget inside it) with
    // result, wherever it stands; a page that finishes closes itself this way, never "the
    // top". False when the page is no longer in the stack or is the only one.
    bool closePage(const QWidget* page, const QVariant& result = {});
    // Replaces the page route that holds `page` with a new route, wherever it stands: on top
    // as pushReplacementNamed, else unseen under the pages over it. False when the page is
    // no longer in the stack or the new route cannot be built.
    bool replacePage(const QWidget* page, const QString& name, std::any arguments = {}, const QVariant& result = {});
    bool canPop() const;
    void leavePage(const QWidget& page, const QString& fallbackRoute) override;

    // Shows a dialog or sheet over the pages and completes with the value it closed with.
    QCoro::Task<QVariant> showOverlay(QPointer<OverlayRoute> route);

    int depth() const { return static_cast<int>(stack_.size()); }
    QList<RouteSettings> routes() const;
    QStringList routeNames() const;
    // The top page route's settings and content (the page inside its wrapper); null when empty.
    const RouteSettings* currentRoute() const;
    QWidget* currentContent() const;
    RouteScope* currentScope() const;

    // The default transition on push and pop; off in tests that look at a frame at once.
    void setTransitionsEnabled(bool enabled) { transitionsEnabled_ = enabled; }

signals:
    void routesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct PageRoute;
    using RouteHandle = std::shared_ptr<PageRoute>;

    // Escape: the top dialog or sheet, else the page's own back hook, else a pop.
    bool handleBack();
    RouteHandle build(const RouteSettings& settings);
    std::vector<RouteHandle>::iterator routeHolding(const QWidget* page);
    void present(const RouteHandle& route, std::vector<RouteHandle> leavingBelow);
    void leave(const RouteHandle& route, const QVariant& result);
    static void discard(QWidget* content);
    void closeOverlays();
    void hideCovered();
    void keepFocusOnPage();

    RouteGenerator generate_;
    std::vector<RouteHandle> stack_;
    bool transitionsEnabled_ = true;
};

} // namespace zendor
