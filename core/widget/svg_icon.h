#pragma once

#include "core/app/theme/app_colors.h"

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

// The picture drawn at size and tinted (source-in) with tint; mirrored left to right when asked.
QPixmap renderTintedSvg(const QString& assetPath, const QSize& size, const QColor& tint, qreal devicePixelRatio = 1.0,
                        bool mirrored = false);

// Picks the tint from the current palette, so the icon follows theme changes.
using PaletteColor = std::function<QColor(const AppColors&)>;

// A monochrome icon tinted from the palette; optionally mirrored in right-to-left layout.
class SvgIcon : public QWidget {
    Q_OBJECT
public:
    SvgIcon(QString assetPath, PaletteColor tint, QSize size = {}, QWidget* parent = nullptr);

    const QString& assetPath() const { return assetPath_; }
    void setAssetPath(QString assetPath);
    void setMirrorInRightToLeft(bool mirror);
    void setTint(PaletteColor tint);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString assetPath_;
    PaletteColor tint_;
    QSize size_;
    bool mirrorInRightToLeft_ = false;
};

} // namespace zendor
