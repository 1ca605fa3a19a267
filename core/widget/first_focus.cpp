/*
 * giveFirstFocus() tries for a first stop at once; failing that, the area is named, takes the
 * focus itself and gets a FirstStopWait as its child. That object looks again after widgets inside
 * the area are shown, and deletes itself once a stop is found or the focus has moved on.
 */
#include "core/widget/first_focus.h"

#include "core/widget/reading_order.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zendor {
namespace {

const char* const kWaitName = "zendorFirstFocusWait";

// Watches what the area shows while it holds the focus itself, and looks for a first stop
// once the shown widgets have been laid out.
class FirstStopWait : public QObject {
public:
    FirstStopWait(QWidget& area, Qt::FocusReason reason) : QObject(&area), area_(area), reason_(reason)
    {
        setObjectName(QLatin1String(kWaitName));
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !looking_ && watched->isWidgetType() &&
            area_.isAncestorOf(static_cast<QWidget*>(watched))) {
            // Widgets shown together share one look, since the flag stays set until the queued
            // call runs.
            looking_ = true;
            QTimer::singleShot(0, this, [this] { look(); });
        }
        return false;
    }

private:
    void look()
    {
        looking_ = false;
        // The window's own focus widget is compared, so switching to another window does not end
        // the wait.
        if (area_.window()->focusWidget() != &area_ || focusFirstStop(area_, reason_))
            deleteLater();
        else
            nameByTitle(area_);
    }

    QWidget& area_;
    const Qt::FocusReason reason_;
    bool looking_ = false;
};

} // namespace

void nameByTitle(QWidget& area)
{
    if (area.accessibleName().isEmpty())
        area.setAccessibleName(firstTextInReadingOrder(area));
}

void giveFirstFocus(QWidget& area, Qt::FocusReason reason)
{
    if (focusFirstStop(area, reason))
        return;
    nameByTitle(area);
    area.setFocus(reason);
    if (!area.findChild<QObject*>(QLatin1String(kWaitName), Qt::FindDirectChildrenOnly))
        new FirstStopWait(area, reason);
}

} // namespace zendor
