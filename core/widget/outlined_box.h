#pragma once

#include "core/widget/svg_icon.h"

#include <QWidget>

#include <optional>

namespace zendor {

struct OutlinedBoxStyle {
    PaletteColor outline;
    double lineWidth = 1;
    double radius = 10;
    // Unfilled, what lies behind (a page's faint logo) shows inside the outline.
    std::optional<PaletteColor> fill;
};

// Draws style's outline (and fill) over widget, the line wholly inside its edges; for a widget
// that paints something of its own beneath the outline.
void paintOutline(QWidget& widget, const OutlinedBoxStyle& style);

// A frame drawn as a rounded outline in a palette colour, for a drop-down and its icons.
class OutlinedBox : public QWidget {
    Q_OBJECT
public:
    explicit OutlinedBox(OutlinedBoxStyle style, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OutlinedBoxStyle style_;
};

} // namespace zendor
