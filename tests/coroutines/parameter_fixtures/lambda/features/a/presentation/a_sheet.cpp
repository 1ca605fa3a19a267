/*
 * Sends a sheet's text through its service in a detached coroutine and tells the sheet only if it
 * still exists.
 */
#include "features/a/presentation/a_sheet.h"

#include "core/app/detached_task.h"

namespace zendor::a {

void ASheet::send(const QString& text)
{
    auto sending = [](QPointer<ASheet> sheet, const QString& words) -> QCoro::Task<> {
        co_await sheet->service()->send(words);
        if (sheet)
            sheet->sent(words);
    };
    startDetached(sending(this, text));
}

} // namespace zendor::a
