#include "core/widget/focus_ring.h"

#include "core/base/application_owned.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>

namespace zendor {
namespace {

const char* const kRingName = "focusRing";

// A text editor shows its focus by its caret; a scroll area or a page is no control.
bool showsFocusItself(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractScrollArea*>(&widget) ||
           widget.inherits("zendor::OverlayRoute");
}

// What the user did last, the keys or the pointer, and a ring for every control that takes Tab
// and has none when it takes the focus. Watches the whole application from its start.
class KeyboardWatch : public QObject {
public:
    static KeyboardWatch& instance()
    {
        return ApplicationOwned<KeyboardWatch>::get([] { return std::make_unique<KeyboardWatch>(); });
    }

    KeyboardWatch() { QCoreApplication::instance()->installEventFilter(this); }

    bool keyboardInUse() const { return keyboardInUse_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only what the user did counts, not what the program sends itself.
        switch (event->type()) {
        case QEvent::KeyPress:
            if (event->spontaneous())
                keyboardInUse_ = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            if (event->spontaneous())
                keyboardInUse_ = false;
            break;
        case QEvent::FocusIn:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && needsRing(*widget))
                FocusRing::attach(*widget, FocusRing::kDefaultRadius);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool needsRing(const QWidget& widget)
    {
        return (widget.focusPolicy() & Qt::TabFocus) && !showsFocusItself(widget) &&
               !widget.findChild<FocusRing*>(QLatin1String(kRingName), Qt::FindDirectChildrenOnly);
    }

    bool keyboardInUse_ = false;
};

// Only an application with widgets has controls to ring.
void installFocusRingFromTheStart()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        KeyboardWatch::instance();
}

// Only a keyboard user needs to see where the focus is; a click shows nothing.
bool cameByKeyboard(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::MouseFocusReason:
        return false;
    default:
        return KeyboardWatch::instance().keyboardInUse();
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFocusRingFromTheStart)

FocusRing* FocusRing::attach(QWidget& control, qreal radius)
{
    return new FocusRing(control, radius);
}

bool FocusRing::keyboardInUse()
{
    return KeyboardWatch::instance().keyboardInUse();
}

FocusRing::FocusRing(QWidget& control, qreal radius) : QWidget(&control), control_(control), radius_(radius)
{
    setObjectName(QLatin1String(kRingName));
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
    case QEvent::KeyPress:
        // A key on a control focused by a click (or a Tab with nowhere else to go) shows it too.
        if (event->spontaneous() && control_.hasFocus() && !isVisible()) {
            setGeometry(control_.rect());
            show();
            raise();
        }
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
    const ThemeData& theme = appThemeOf(this).themeData();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(theme.focusRingHalo, 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), std::max(0.0, radius_ - 2),
                            std::max(0.0, radius_ - 2));
    painter.setPen(QPen(theme.focusRing, 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius_, radius_);
}

} // namespace zendor

#include "moc_focus_ring.cpp"
