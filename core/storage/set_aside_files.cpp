#include "core/storage/set_aside_files.h"

#include <QMutexLocker>

namespace zendor {

void SetAsideFiles::report(SetAsideNotice notice)
{
    {
        const QMutexLocker lock(&mutex_);
        untold_.push_back(std::move(notice));
    }
    QMetaObject::invokeMethod(this, &SetAsideFiles::reported, Qt::QueuedConnection);
}

std::vector<SetAsideNotice> SetAsideFiles::take()
{
    const QMutexLocker lock(&mutex_);
    return std::exchange(untold_, {});
}

} // namespace zendor

#include "moc_set_aside_files.cpp"
