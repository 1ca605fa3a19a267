#pragma once

#include "core/app/guarded_task.h"

#include <QPointer>
#include <QWidget>

namespace zendor::a {

struct Record;

class APage : public QWidget {
    Q_OBJECT
private:
    // The page is the owner; the record is not its to keep.
    static GuardedTask<> save(QPointer<APage> self, const Record& record);
};

} // namespace zendor::a
