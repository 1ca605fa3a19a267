#include "features/question_bank/database/package_lookups.h"

namespace zendor::question_bank {

TestPackageEntity toTestPackageEntity(const TestPackageData& row)
{
    return TestPackageEntity{
        .id = row.id,
        .category = std::make_shared<const CategoryEntity>(CategoryEntity{.id = row.catId}),
        .title = row.title,
        .price = row.price,
    };
}

QCoro::Task<bool> isPackageDownloaded(TestPackageDao& packages, qint64 packageId)
{
    const auto row = co_await packages.getPackageById(packageId);
    co_return row.has_value();
}

QCoro::Task<std::optional<TestPackageEntity>> getPackageEntityById(TestPackageDao& packages, qint64 packageId)
{
    const auto row = co_await packages.getPackageById(packageId);
    if (!row)
        co_return std::nullopt;
    co_return toTestPackageEntity(*row);
}

} // namespace zendor::question_bank
