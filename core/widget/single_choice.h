#pragma once

class QAbstractButton;

namespace zendor {

// Rows that stand for one choice among several draw which one is chosen from their state, so
// they turn off the toolkit's exclusivity; assistive technology would then call them check
// boxes. This keeps the button's behaviour and reports it as a radio button. Call it before the
// button is first looked at by assistive technology (when it is made).
void reportAsSingleChoice(QAbstractButton& button);

} // namespace zendor
