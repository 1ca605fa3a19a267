#pragma once

class QPlainTextEdit;

namespace zendor {

// A one-line editor follows the layout direction by itself; a multi-line one reads its lines'
// direction and alignment from its document, whose defaults are left to right and left. This
// gives the editor's document the editor's layout direction, now and whenever it changes.
void followLayoutDirection(QPlainTextEdit& editor);

} // namespace zendor
