/*
 * Describes the machine from QSysInfo and the Qt runtime, with fixed system and brand names on
 * Windows.
 */
#include "features/auth/domain/device_description.h"

#include <QSysInfo>

namespace zendor::auth {

DeviceDescription DeviceDescription::current()
{
    const QString systemVersion = QSysInfo::prettyProductName();
#ifdef Q_OS_WIN
    const QString system = QStringLiteral("windows");
    const QString brand = QStringLiteral("Microsoft");
#else
    const QString system = QSysInfo::kernelType();
    const QString brand = QSysInfo::productType();
#endif
    // qVersion() is the Qt version at run time, so machines with equal system and Qt versions
    // share one deviceId.
    return {systemVersion + QLatin1Char('-') + QString::fromLatin1(qVersion()), system, brand, systemVersion};
}

} // namespace zendor::auth
