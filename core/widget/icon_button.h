#pragma once

#include "core/widget/svg_icon.h"

#include <QAbstractButton>

namespace zendor {

// A transparent round button showing one tinted icon (back arrows, close buttons).
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    IconButton(QString assetPath, PaletteColor tint, QSize iconSize, QWidget* parent = nullptr);

    const QString& assetPath() const { return assetPath_; }
    QSize iconSizeHint() const { return iconSize_; }
    // Mirrors the icon when the layout runs right to left.
    void setMirrorInRightToLeft(bool mirror);
    void setPadding(const QMargins& padding);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString assetPath_;
    PaletteColor tint_;
    QSize iconSize_;
    QMargins padding_{8, 8, 8, 8};
    bool mirror_ = false;
};

} // namespace zendor
