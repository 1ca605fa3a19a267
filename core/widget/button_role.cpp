/*
 * Makes plain widgets report a button or list item role to assistive technology. Each call marks
 * its widget with a dynamic property; a factory reads that property when Qt asks for an accessible
 * interface and returns one with the matching role. For unmarked objects the factory returns null,
 * which leaves them to Qt's other factories.
 */
#include "core/widget/button_role.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zendor {
namespace {

const char* const kButtonProperty = "zendorReportedAsButton";
const char* const kListItemProperty = "zendorReportedAsListItem";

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
        // sendEvent delivers before it returns, so the event can live on the stack. The widget's
        // own key handling does the work.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &press);
    }
};

QAccessibleInterface* reportedRoleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(kButtonProperty).toBool())
        return new TappableAccessible(widget);
    if (widget && widget->property(kListItemProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::ListItem);
    return nullptr;
}

void reportAs(QWidget& widget, const char* property, QAccessible::Role role)
{
    // The static initialiser runs once, so the factory is registered a single time however many
    // widgets are reported.
    static const bool installed = [] {
        QAccessible::installFactory(reportedRoleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget.setProperty(property, true);
    // An interface made before the property was set would keep the pane role.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
    // Dropping the cached interface makes the next query go through the factory, which now finds
    // the property.
    if (made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void reportAsButton(QWidget& widget)
{
    reportAs(widget, kButtonProperty, QAccessible::PushButton);
}

void reportAsListItem(QWidget& widget)
{
    reportAs(widget, kListItemProperty, QAccessible::ListItem);
}

} // namespace zendor
