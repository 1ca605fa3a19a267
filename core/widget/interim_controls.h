#pragma once

#include <functional>

class QWidget;

namespace zendor {

// Plain stand-ins for the shared loading indicator and retry button, kept in
// this one place so the lists and pictures switch to the shared ones together.
QWidget* makeInterimLoadingIndicator(QWidget* parent);
QWidget* makeInterimRetryButton(QWidget* parent, std::function<void()> retry);

} // namespace zendor
