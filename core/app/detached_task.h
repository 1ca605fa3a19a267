#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace zendor {

// Starts `task` without awaiting it. Its exception, if any, goes to
// `onError` (when given) and then to the guarded zone's log. This is the
// only place where a task may be left running unawaited.
void startDetached(QCoro::Task<> task, std::function<void(const std::exception_ptr&)> onError = {});

} // namespace zendor
