#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdlib>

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

// What a translucent colour over an opaque one shows.
inline QColor blended(const QColor& over, const QColor& under)
{
    const double a = over.alphaF();
    const auto mix = [a](double top, double bottom) { return top * a + bottom * (1 - a); };
    return QColor::fromRgbF(static_cast<float>(mix(over.redF(), under.redF())),
                            static_cast<float>(mix(over.greenF(), under.greenF())),
                            static_cast<float>(mix(over.blueF(), under.blueF())));
}

// Equal but for the rounding of blending and antialiasing.
inline bool nearlySameColour(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace zendor::test
