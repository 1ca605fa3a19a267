#pragma once

#include "core/widget/earlier_input_guard.h"

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace zendor {

// One modal layer over a window (a dialog or a sheet): a barrier over the whole window and
// content laid out by the subclass. It closes once; `closed` carries its result (none when
// dismissed). Tab and Shift+Tab cycle through its own controls only, as nothing behind it can
// be used while it stands. Input that began before it was shown (the second click of the double
// click that opened it, a key held since) does not reach it.
class OverlayRoute : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // A tap on the barrier closes the route.
        bool barrierDismissible = true;
        // Back (Escape) closes the route; when false back is refused and the route stays.
        bool popAllowed = true;
        QColor barrierColor = QColor(0, 0, 0, 0x8A);
        // While it stands, no snack bar or toast shows over the window: what they would say
        // goes to the log (the first-run tour, which covers everything while it plays).
        bool holdsMessages = false;
    };

    explicit OverlayRoute(Options options);

    const Options& options() const { return options_; }
    bool isClosed() const { return closed_; }

    // Closes the route with result; later calls do nothing.
    void close(const QVariant& result = {});

    // Back while this route is on top: closes it when allowed. Always consumes the action.
    virtual void handleBack();

    // The area of the window the content takes; outside it is the barrier.
    virtual QRect contentGeometry() const = 0;

    // Where the focus goes back to once the route has closed (the host sets it on push).
    void setReturnFocus(QWidget* widget) { returnFocus_ = widget; }
    QWidget* returnFocus() const { return returnFocus_; }

signals:
    void closed(const QVariant& result);

protected:
    // Lays the content out in the route's rectangle (the whole window).
    virtual void layoutContent() = 0;
    // Paints what lies behind the content; the default fills the barrier colour.
    virtual void paintBarrier(QPainter& painter);

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void keepFocusInside();

    Options options_;
    EarlierInputGuard inputGuard_{*this};
    QPointer<QWidget> returnFocus_;
    bool closed_ = false;
};

} // namespace zendor
