/*
 * Sends the words through the page's controller, then tells the page, whose guarded pointer is
 * checked again after the wait.
 */
#include "features/a/presentation/a_page.h"

#include "core/app/detached_task.h"

namespace zendor::a {

void APage::send(const QString& text)
{
    auto sending = [](QPointer<APage> page, QString words) -> QCoro::Task<> {
        co_await page->controller()->send(words);
        if (page)
            page->sent(words);
    };
    startDetached(sending(this, text));
}

} // namespace zendor::a
