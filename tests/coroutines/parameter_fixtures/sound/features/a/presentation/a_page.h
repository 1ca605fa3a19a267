#pragma once

#include "core/app/guarded_task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace zendor::a {

class AController;

class APage : public QWidget {
    Q_OBJECT
private:
    // A member coroutine is bound to its page; its parameters are values.
    GuardedTask<> showAnswer(std::shared_ptr<AController> controller, QString title);
    static GuardedTask<> save(QPointer<APage> self, std::shared_ptr<AController> controller);
    void send(const QString& text);
};

} // namespace zendor::a
