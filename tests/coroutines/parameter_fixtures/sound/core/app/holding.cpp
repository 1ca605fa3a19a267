/*
 * Passes on the store's removal task unchanged, and shows a text once saving it has finished.
 */
#include "core/app/holding.h"

namespace zendor {

QCoro::Task<> forget(Store& store, const QString& key)
{
    return store.remove(key);
}

GuardedTask<> showSaved(Page& page, QString text)
{
    auto saving = page.store()->save(text);
    co_await std::move(saving);
    page.show(text);
}

} // namespace zendor
