#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

namespace zendor::test {

// Renders widget as it stands and, when ZENDOR_SCREENSHOT_DIR is set, writes it there as
// <name>.png so screens can be looked at. Returns the image either way.
inline QImage renderToPng(QWidget& widget, const QString& name)
{
    widget.ensurePolished();
    const QImage image = widget.grab().toImage();
    const QString dir = qEnvironmentVariable("ZENDOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    return image;
}

} // namespace zendor::test
