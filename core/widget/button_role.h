#pragma once

class QWidget;

namespace zendor {

// Rows, cards and tap areas are widgets of their own that Enter and Space tap; assistive
// technology would call them bare panes. This reports the widget as a push button whose press
// is that Enter. Call it when the widget is made.
void reportAsButton(QWidget& widget);

// A row that takes the focus for keys of its own (Delete) but is pressed by none: an item of
// a list, not a pane. Call it when the widget is made.
void reportAsListItem(QWidget& widget);

} // namespace zendor
