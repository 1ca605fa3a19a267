#pragma once

#include "features/question_bank/api/database/package_row.h"
#include "features/question_bank/database/app_database.h"

#include <optional>
#include <vector>

namespace zendor::question_bank {

// Statements over test_package. The static forms run on the worker, so that a
// caller can compose them inside one AppDatabase::transaction.
class TestPackageDao {
public:
    explicit TestPackageDao(AppDatabase& database) : database_(database) {}

    // Insert-or-update; gives the package's id (a WITHOUT ROWID table reports no row id).
    QCoro::Task<qint64> upsertPackage(TestPackageData package);
    QCoro::Task<std::optional<TestPackageData>> getPackageById(qint64 id);
    QCoro::Task<std::vector<TestPackageData>> getPackagesByCategory(qint64 catId);
    QCoro::Task<std::vector<TestPackageData>> getAllPackages();
    // Fails with a foreign key error while the package still has questions.
    QCoro::Task<qint64> deletePackage(qint64 id);

    static qint64 upsertPackage(SqliteConnection& connection, const TestPackageData& package);
    static std::optional<TestPackageData> getPackageById(SqliteConnection& connection, qint64 id);
    static qint64 deletePackage(SqliteConnection& connection, qint64 id);

private:
    AppDatabase& database_;
};

} // namespace zendor::question_bank
