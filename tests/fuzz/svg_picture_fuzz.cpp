// The SVG reader over any bytes: it reads what it can, draws it, and never misbehaves.
#include "core/widget/svg/svg_picture.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const zendor::SvgPicture picture = zendor::SvgPicture::fromData(bytes, QStringLiteral("fuzzed.svg"));
    if (!picture.isValid())
        return 0;
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter, QRectF(0, 0, 32, 32));
    return 0;
}
