#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace zendor {

enum class SidewaysScroll { off, asNeeded };

struct ScrollBodyOptions {
    // Bodies follow the window's width; a few lists keep a bar for a row wider than the window.
    SidewaysScroll sideways = SidewaysScroll::off;
    // The viewport paints nothing, so what lies behind the area (a logo, a sheet's card) can show.
    bool seeThrough = false;
    QString objectName;
};

// The scroll area every scrolling body uses: no frame, its widget kept as wide as the area. The
// caller sets the widget, often once it is filled.
QScrollArea* buildScrollBody(const ScrollBodyOptions& options, QWidget* parent = nullptr);

} // namespace zendor
