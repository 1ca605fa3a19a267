#pragma once

#include "core/widget/svg_icon.h"

#include <QWidget>

namespace zendor {

// A panel filled with a palette colour, with rounded corners and no border line.
class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    struct Corners {
        double topLeft = 0;
        double topRight = 0;
        double bottomRight = 0;
        double bottomLeft = 0;
        static Corners all(double radius) { return {radius, radius, radius, radius}; }
        static Corners top(double radius) { return {radius, radius, 0, 0}; }
    };

    RoundedPanel(PaletteColor fill, Corners corners, QWidget* parent = nullptr);

    const Corners& corners() const { return corners_; }
    QColor fillColor() const;
    void setFill(PaletteColor fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaletteColor fill_;
    Corners corners_;
};

} // namespace zendor
