#pragma once

#include <QString>

namespace zendor::auth {

// How the verify request describes this device. On Windows the operating system is
// "windows" by "Microsoft"; elsewhere the system's own names.
struct DeviceDescription {
    QString deviceId; // the operating system's version text, "-", the runtime's version
    QString operatingSystem;
    QString deviceBrand;
    QString operatingSystemVersion;

    static DeviceDescription current();
};

} // namespace zendor::auth
