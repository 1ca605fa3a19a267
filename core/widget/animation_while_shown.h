#pragma once

class QAbstractAnimation;
class QWidget;

namespace zendor {

// Runs a looping animation only while widget is shown: hidden (itself, a covering stack or a
// covered page), it pauses and costs nothing; shown again, it goes on.
void runWhileShown(QWidget* widget, QAbstractAnimation* animation);

} // namespace zendor
