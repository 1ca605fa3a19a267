#pragma once

#include <memory>

class QWidget;

namespace zendor {

class SetAsideFiles;

// Tells the user, over context's window, of each file set aside and not told yet: one dialog
// each, naming what was lost.
void tellOfSetAsideFiles(QWidget* context, SetAsideFiles& files);
// The same now and at each later report while context lives (the signed-in shell, where the
// question bank is first opened).
void keepTellingOfSetAsideFiles(QWidget* context, const std::shared_ptr<SetAsideFiles>& files);

} // namespace zendor
