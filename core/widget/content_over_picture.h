#pragma once

#include <QString>

class QWidget;

namespace zendor {

// Lays `host` out as a picture from the assets stretched over its whole area, with a
// content widget on top of it that gets the same area. Gives the content widget, which the
// caller fills with its own layout.
QWidget* contentOverPicture(QWidget* host, const QString& pictureAsset);

} // namespace zendor
