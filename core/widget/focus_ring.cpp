#include "core/widget/focus_ring.h"

#include "core/app/theme/app_theme_provider.h"

#include <QFocusEvent>
#include <QPainter>

namespace zendor {
namespace {

// Only a keyboard user needs to see where the focus is; a click shows nothing.
bool cameByKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

FocusRing* FocusRing::attach(QWidget& control, qreal radius)
{
    return new FocusRing(control, radius);
}

FocusRing::FocusRing(QWidget& control, qreal radius) : QWidget(&control), control_(control), radius_(radius)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    control.installEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &control_)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        setGeometry(control_.rect());
        setVisible(cameByKeyboard(static_cast<QFocusEvent*>(event)->reason()));
        raise();
        break;
    case QEvent::FocusOut:
        hide();
        break;
    case QEvent::Resize:
        setGeometry(control_.rect());
        break;
    case QEvent::ChildAdded:
        if (isVisible())
            raise();
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(appThemeOf(this).colors().primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius_, radius_);
}

} // namespace zendor

#include "moc_focus_ring.cpp"
