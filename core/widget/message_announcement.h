#pragma once

class QString;
class QWidget;

namespace zendor {

// Snack bars and toasts appear without taking the focus, so a screen reader would not notice
// them: this reports the card as a notification named by its message and raises an alert for
// it. Call it once the card is shown.
void announceMessage(QWidget& card, const QString& message);
// The same report without the alert, for a card drawn anew whose message was told already.
void presentAsNotification(QWidget& card, const QString& message);

} // namespace zendor
