#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace zendor {

inline const QString kOfflineLabel = QStringLiteral("آفلاین");

// Shows child with a corner ribbon over it: a right triangle in colour at the top end corner
// (top left in right to left), offset.y() below the top and offset.x() in from the end edge,
// with the white bold label turned by −45°. The ribbon takes no pointer input.
class OfflineRibbon : public QWidget {
    Q_OBJECT
public:
    OfflineRibbon(QWidget* child, QColor colour, double size = 70, QPointF offset = {}, QString label = kOfflineLabel,
                  QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    // The ribbon's box in this widget's coordinates.
    QRectF ribbonBox() const;
    void setOffset(QPointF offset);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Painter;
    QWidget* child_;
    Painter* ribbon_;
    QColor colour_;
    double size_;
    QPointF offset_;
    QString label_;
};

} // namespace zendor
