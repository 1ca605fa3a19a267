#pragma once

class QAbstractButton;

namespace zendor {

// Marks a button whose press sends a request that creates, pays or deletes. Its owner shows it
// busy while the request runs; an answer can come back within a double click, though, so the
// second click of a double click (a press within the double-click interval of the last) is no
// second press here: one press, one request.
void markSendsRequest(QAbstractButton& button);

} // namespace zendor
