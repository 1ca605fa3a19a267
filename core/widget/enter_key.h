#pragma once

class QAbstractButton;
class QKeyEvent;

namespace zendor {

// Enter and Return press a focused button of ours, as Space does (QAbstractButton itself takes
// only Space). For a key press the button left unhandled; any other key stays ignored, for the
// parents.
void pressOnEnter(QAbstractButton& button, QKeyEvent* event);

} // namespace zendor
