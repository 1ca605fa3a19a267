/*
 * Declares a page widget whose private member coroutine returns a guarded task.
 */
#pragma once

#include "core/app/guarded_task.h"

#include <QWidget>

namespace zendor::a {

class AController;

class APage : public QWidget {
    Q_OBJECT
private:
    GuardedTask<> showAnswer(AController& controller);
};

} // namespace zendor::a
