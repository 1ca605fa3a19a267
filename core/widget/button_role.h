#pragma once

class QWidget;

namespace zendor {

// Rows, cards and tap areas are widgets of their own that Enter and Space tap; assistive
// technology would call them bare panes. This reports the widget as a push button whose press
// is that Enter. Call it when the widget is made.
void reportAsButton(QWidget& widget);

} // namespace zendor
