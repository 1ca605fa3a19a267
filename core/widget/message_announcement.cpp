/*
 * Makes ordinary widgets appear to assistive technology as notifications. A dynamic property marks
 * the card, and an accessibility factory, installed once, gives marked widgets the notification
 * role.
 */
#include "core/widget/message_announcement.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace zendor {
namespace {

const char* const kAnnouncedProperty = "zendorAnnouncedMessage";

QAccessibleInterface* announcedMessageFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(kAnnouncedProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // Null leaves unmarked objects to the other factories and Qt's defaults.
    return nullptr;
}

} // namespace

void presentAsNotification(QWidget& card, const QString& message)
{
    // The static initialiser runs on the first call only, so the factory is not registered again
    // for later cards.
    static const bool installed = [] {
        QAccessible::installFactory(announcedMessageFactory);
        return true;
    }();
    Q_UNUSED(installed);
    card.setProperty(kAnnouncedProperty, true);
    card.setAccessibleName(message);
    // An interface made before the property was set would keep the generic role.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&card);
    if (made && made->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void announceMessage(QWidget& card, const QString& message)
{
    // The role and name must be in place before the alert, which prompts a screen reader to query
    // the card.
    presentAsNotification(card, message);
    QAccessibleEvent alert(&card, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace zendor
