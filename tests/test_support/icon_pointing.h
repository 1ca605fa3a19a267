#pragma once

#include "core/widget/svg_icon.h"
#include "tests/test_support/render_to_png.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace zendor::test {

enum class Pointing { left, right };

// Which way the pictures of the icons that point along the line point as drawn.
inline Pointing pointingAsDrawn(const QString& assetPath)
{
    const QString name = assetPath.section(QLatin1Char('/'), -1);
    return name == QLatin1String("ic_arrow_forward.svg") || name == QLatin1String("ic_send_message.svg")
               ? Pointing::right
               : Pointing::left;
}

// Where image differs from background inside area, cropped to the drawn part.
inline std::vector<std::vector<bool>> inkMask(const QImage& image, const QRect& area, const QColor& background)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!nearlySameColour(image.pixelColor(x, y), background, 60))
                ink |= QRect(x, y, 1, 1);
    std::vector<std::vector<bool>> mask(ink.height(), std::vector<bool>(ink.width()));
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            mask[y][x] = !nearlySameColour(image.pixelColor(ink.left() + x, ink.top() + y), background, 60);
    return mask;
}

inline int maskDifference(const std::vector<std::vector<bool>>& a, const std::vector<std::vector<bool>>& b)
{
    const std::size_t rows = std::min(a.size(), b.size());
    int differing = static_cast<int>(std::max(a.size(), b.size()) - rows) * 100;
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t columns = std::min(a[y].size(), b[y].size());
        differing += static_cast<int>(std::max(a[y].size(), b[y].size()) - columns);
        for (std::size_t x = 0; x < columns; ++x)
            differing += a[y][x] != b[y][x];
    }
    return differing;
}

// Which way the icon asset drawn at size inside area of image (over background) points: it is
// matched against the picture as drawn and against its mirror image.
inline std::optional<Pointing> pointingOf(const QImage& image, const QRect& area, const QColor& background,
                                          const QString& assetPath, const QSize& size)
{
    QImage plain(size, QImage::Format_ARGB32);
    plain.fill(Qt::white);
    {
        QPainter painter(&plain);
        painter.drawPixmap(0, 0, renderTintedSvg(assetPath, size, Qt::black));
    }
    const auto drawn = inkMask(image, area, background);
    if (drawn.empty())
        return std::nullopt;
    const int asDrawn = maskDifference(drawn, inkMask(plain, plain.rect(), Qt::white));
    const int mirrored = maskDifference(drawn, inkMask(plain.mirrored(true, false), plain.rect(), Qt::white));
    if (asDrawn == mirrored)
        return std::nullopt;
    const Pointing original = pointingAsDrawn(assetPath);
    if (asDrawn < mirrored)
        return original;
    return original == Pointing::left ? Pointing::right : Pointing::left;
}

} // namespace zendor::test
