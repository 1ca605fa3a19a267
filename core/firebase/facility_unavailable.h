#pragma once

#include <QString>

#include <stdexcept>

namespace zendor {

// A platform facility this build has no implementation of (push messaging,
// analytics and local notifications on the desktop). Not caught by the
// callers: it reaches the guarded zone's log.
class FacilityUnavailableError : public std::runtime_error {
public:
    FacilityUnavailableError(const QString& facility, const QString& operation)
        : std::runtime_error(
              QStringLiteral("No implementation of %1.%2 on this desktop build").arg(facility, operation).toStdString())
    {
    }
};

} // namespace zendor
