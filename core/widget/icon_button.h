#pragma once

#include "core/widget/svg_icon.h"

#include <QAbstractButton>

namespace zendor {

// A transparent round button showing one tinted icon (back arrows, close buttons). It has no
// text, so screen readers name it by its tooltip unless it is given a name of its own.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    IconButton(QString assetPath, PaletteColor tint, QSize iconSize, QWidget* parent = nullptr);

    const QString& assetPath() const { return assetPath_; }
    void setAssetPath(QString assetPath);
    QSize iconSizeHint() const { return iconSize_; }
    void setPadding(const QMargins& padding);
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString assetPath_;
    PaletteColor tint_;
    QSize iconSize_;
    QMargins padding_{8, 8, 8, 8};
    // Whether the accessible name is the tooltip's copy rather than one set by the caller.
    bool nameFromToolTip_ = false;
};

} // namespace zendor
