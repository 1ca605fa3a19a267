#pragma once

#include <QList>
#include <QString>
#include <Qt>

class QWidget;

namespace zendor {

// Tab on a page or in a dialog or sheet goes by what the user reads, not by the order the
// widgets were made in: lines from top to bottom, each from its start side (the right in right
// to left), a control before the controls it holds. Widgets are compared with their siblings,
// so a list that scrolls reads as one block wherever it is scrolled to. Two siblings stand on
// one line when they share at least half the height of the smaller one.

// The Tab stops inside area in reading order: shown, enabled, taking Tab, with no focus proxy,
// and not clipped away but by a scroll area (Tab scrolls to them). A scroll area is a
// container, never a stop of its own.
QList<QWidget*> tabStopsInReadingOrder(const QWidget& area);

// Gives the focus to the first stop in area; false when it has none.
bool focusFirstStop(const QWidget& area, Qt::FocusReason reason);

// Moves the focus to the stop after (or before) the focused one, round, and scrolls it into
// view; from outside the stops, to the first (or the last). A focused control being hidden
// hands the focus to the stop that followed it. False when area has no stop.
bool focusNextStop(const QWidget& area, bool next);

// The first text shown inside area in reading order (its title, on a page with an app bar), or
// none.
QString firstTextInReadingOrder(const QWidget& area);

// Scrolls every scroll area around widget until it is in view.
void scrollIntoView(QWidget& widget);

} // namespace zendor
