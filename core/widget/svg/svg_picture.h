#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QByteArray;
class QPainter;

namespace zendor {

namespace svg {
struct Shape;
}

// An SVG picture of our assets, drawn with QPainter on every platform (QtSvg has no Windows
// build here). It reads what the assets use: <svg> with width, height and viewBox; <g>, <path>,
// <rect>, <circle>, <ellipse>, <line>; fills and strokes of a colour or a <linearGradient>, their
// opacities, the stroke's width, caps, joins and miter limit, the fill rule, opacity and
// transform. Whatever else a file holds is left out and logged once when it is read.
class SvgPicture {
public:
    // Invalid: draws nothing.
    SvgPicture();
    // `fileName` may name a resource (":/assets/images/ic_alert.svg").
    explicit SvgPicture(const QString& fileName);
    static SvgPicture fromData(const QByteArray& data, const QString& name);
    ~SvgPicture();
    SvgPicture(const SvgPicture&);
    SvgPicture& operator=(const SvgPicture&);
    SvgPicture(SvgPicture&&) noexcept;
    SvgPicture& operator=(SvgPicture&&) noexcept;

    bool isValid() const { return valid_; }
    // Its width and height in logical pixels.
    QSize defaultSize() const { return size_; }
    // Draws the whole view box stretched over `bounds`.
    void render(QPainter* painter, const QRectF& bounds) const;

private:
    bool valid_ = false;
    QSize size_;
    QRectF viewBox_;
    // Shared between copies: a picture does not change once read.
    std::shared_ptr<const std::vector<svg::Shape>> shapes_;
};

} // namespace zendor
