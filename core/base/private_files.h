#pragma once

#include <QFileDevice>
#include <QString>

namespace zendor {

// Files that hold secrets or private data (preferences, logs, downloads) are
// readable by their owner only, in a folder only the owner can enter.
inline constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions ownerOnlyFolder = ownerOnlyFile | QFileDevice::ExeOwner;

// Creates a missing folder, and each missing folder above it, as the owner's alone. A folder that exists is left
// as it is: a configured path may name a shared one (a home, /tmp).
// False when the folder cannot be had.
bool preparePrivateFolder(const QString& folder);

} // namespace zendor
