/*
 * Turns a package row lookup into a yes-or-no answer or into a domain entity. The public functions
 * start the DAO's lookup and pass its task to a local coroutine, which awaits it and converts the
 * optional row.
 */
#include "features/question_bank/database/package_lookups.h"

namespace zendor::question_bank {
namespace {

// The lookups' coroutines hold the statement's task only: the DAO is asked at once.
QCoro::Task<bool> isStored(QCoro::Task<std::optional<TestPackageData>> lookup)
{
    const auto row = co_await std::move(lookup);
    co_return row.has_value();
}

QCoro::Task<std::optional<TestPackageEntity>> entityOf(QCoro::Task<std::optional<TestPackageData>> lookup)
{
    // The row is held in the coroutine while it is converted; a missing package is an empty
    // result, not an error.
    const auto row = co_await std::move(lookup);
    if (!row)
        co_return std::nullopt;
    co_return toTestPackageEntity(*row);
}

} // namespace

TestPackageEntity toTestPackageEntity(const TestPackageData& row)
{
    // Members not named here keep the defaults of their types.
    return TestPackageEntity{
        .id = row.id,
        .category = std::make_shared<const CategoryEntity>(CategoryEntity{.id = row.catId}),
        .title = row.title,
        .price = row.price,
    };
}

QCoro::Task<bool> isPackageDownloaded(TestPackageDao& packages, qint64 packageId)
{
    return isStored(packages.getPackageById(packageId));
}

QCoro::Task<std::optional<TestPackageEntity>> getPackageEntityById(TestPackageDao& packages, qint64 packageId)
{
    return entityOf(packages.getPackageById(packageId));
}

} // namespace zendor::question_bank
