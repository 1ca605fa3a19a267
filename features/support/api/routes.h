#pragma once

#include <QString>

// The support ticket pages.
namespace zendor::routes {

// The user's tickets; opened from the side menu.
inline const QString ticketPage = QStringLiteral("/ticketPage");
// A new ticket; pops with true once one was sent.
inline const QString createTicketPage = QStringLiteral("/createTicketPage");
// One ticket's conversation; arguments: the ticket id and its department title (or none).
inline const QString ticketDetailPage = QStringLiteral("/ticketDetailPage");

} // namespace zendor::routes
