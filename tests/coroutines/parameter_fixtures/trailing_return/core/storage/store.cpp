/*
 * Forgets the key and, once that completes, logs a warning.
 */
#include "core/storage/store.h"

namespace zendor {

auto Store::remove(const QString& key) -> QCoro::Task<>
{
    co_await forget(key);
    qWarning("%s is gone", qPrintable(key));
}

} // namespace zendor
