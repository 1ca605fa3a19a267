#pragma once

#include <Qt>

class QWidget;

namespace zendor {

// Gives a page's or a sheet's first focus to its first Tab stop in reading order. One whose
// controls come later (a list still loading) holds the focus itself meanwhile and hands it to
// its first stop once one is shown, unless the focus has gone elsewhere by then. Holding the
// focus, it is named by its title (its first text) unless it has a name of its own, so that
// assistive technology never announces a bare pane.
void giveFirstFocus(QWidget& area, Qt::FocusReason reason = Qt::OtherFocusReason);

// Names a pane that may hold the focus (a dialog, a sheet, a page) by its title, its first
// text in reading order, unless it has a name of its own.
void nameByTitle(QWidget& area);

} // namespace zendor
