#pragma once

#include <QVariant>

#include <functional>

class QWidget;

namespace zendor {

// Closes the top route of context's window: a dialog or sheet when one is open, else the page
// through the navigator that registered itself. Returns false when nothing could be closed.
bool closeCurrentRoute(QWidget* context, const QVariant& result = {});

// The navigator's way of closing its top page (set once by the application root).
using PageRouteCloser = std::function<bool(QWidget* context, const QVariant& result)>;
void setPageRouteCloser(PageRouteCloser closer);

} // namespace zendor
