#pragma once

#include "core/widget/theme/app_colors.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace zendor {

// "assets/images/ic_alert.svg" as the compiled-in resource path.
QString assetResourcePath(const QString& assetPath);

// The picture's own size in logical pixels (empty when it cannot be read).
QSize svgNaturalSize(const QString& assetPath);

// Icons that point along the line of text (arrows, chevrons, the send arrow) are drawn for left
// to right. They are mirrored in right to left, so "back" points to the line's start and
// "forward" to its end in either layout; no other picture is ever mirrored.
bool pointsAlongTheLine(const QString& assetPath);

// The picture drawn at size and tinted (source-in) with tint, as it reads in direction; a
// reversed one points the other way along the line (the arrow at a row's far end).
QPixmap renderTintedSvg(const QString& assetPath, const QSize& size, const QColor& tint, qreal devicePixelRatio = 1.0,
                        Qt::LayoutDirection direction = Qt::LeftToRight, bool reversed = false);

// Picks the tint from the current palette, so the icon follows theme changes.
using PaletteColor = std::function<QColor(const AppColors&)>;

// A monochrome icon tinted from the palette, read in its layout direction (see pointsAlongTheLine).
class SvgIcon : public QWidget {
    Q_OBJECT
public:
    SvgIcon(QString assetPath, PaletteColor tint, QSize size = {}, QWidget* parent = nullptr);

    const QString& assetPath() const { return assetPath_; }
    void setAssetPath(QString assetPath);
    // Points back along the line rather than the way it is drawn.
    void setReversed(bool reversed);
    void setTint(PaletteColor tint);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString assetPath_;
    PaletteColor tint_;
    QSize size_;
    bool reversed_ = false;
};

} // namespace zendor
