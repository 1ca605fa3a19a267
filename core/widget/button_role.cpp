#include "core/widget/button_role.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zendor {
namespace {

const char* const kButtonProperty = "zendorReportedAsButton";

class TappableAccessible : public QAccessibleWidget {
public:
    explicit TappableAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::PushButton) {}

    QStringList actionNames() const override
    {
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() || !widget()->isEnabled())
            return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &press);
    }
};

QAccessibleInterface* tappableFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(kButtonProperty).toBool())
        return new TappableAccessible(widget);
    return nullptr;
}

} // namespace

void reportAsButton(QWidget& widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(tappableFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget.setProperty(kButtonProperty, true);
    // An interface made before the property was set would keep the pane role.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
    if (made && made->role() != QAccessible::PushButton)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace zendor
