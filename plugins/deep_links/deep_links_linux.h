#pragma once

#include <QLocalServer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zendor {

// The socket through which later launches reach the running instance: in the user's
// runtime folder (XDG_RUNTIME_DIR, private to the user), never in the shared /tmp; empty
// when the system has none.
QString deepLinkSocketPath();

// Hands a later launch's link to the instance listening at path; without a link, asks it
// to bring its window forward. True when an instance took the message.
bool handToRunningInstance(const QString& path, const std::optional<std::string>& link);

// Listens at path for later launches: onLink gets each link, onActivate each launch without
// one. A socket left by an instance that ended without removing it is taken over; a live
// instance's never: then null.
std::unique_ptr<QLocalServer> listenForLaterLaunches(const QString& path,
                                                     std::function<void(const std::string& link)> onLink,
                                                     std::function<void()> onActivate);

} // namespace zendor
