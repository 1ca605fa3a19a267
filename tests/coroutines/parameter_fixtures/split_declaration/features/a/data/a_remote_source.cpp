/*
 * Fetches one page of records from the path, then applies the optional query to the awaited result
 * before returning it.
 */
#include "features/a/data/a_remote_source.h"

namespace zendor::a {

QCoro::Task<BaseResponse<ArchivedRecordListModel>>
ARemoteSourceImpl::fetchTheNamedRecordsFromTheServer(QString path, int page, const std::optional<QString>& query)
{
    auto answer = fetch(std::move(path), page);
    const auto records = co_await std::move(answer);
    co_return records.filtered(query);
}

} // namespace zendor::a
