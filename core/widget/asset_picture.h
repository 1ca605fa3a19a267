#pragma once

#include "core/widget/svg/svg_picture.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

namespace zendor {

// A picture from the assets in its own colours (SVG or raster): stretched over the whole
// widget (a background) or kept whole at its aspect ratio and centred.
class AssetPicture : public QWidget {
    Q_OBJECT
public:
    enum class Fit { fill, contain };

    AssetPicture(QString assetPath, Fit fit, QSize preferredSize = {}, QWidget* parent = nullptr);

    const QString& assetPath() const { return assetPath_; }
    bool isValid() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString assetPath_;
    Fit fit_;
    QSize preferredSize_;
    std::optional<SvgPicture> svg_;
    QPixmap raster_;
};

} // namespace zendor
