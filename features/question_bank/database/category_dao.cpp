/*
 * Writes and reads category rows in two layers: the member functions queue a job on the database,
 * and the static overloads do the work on the connection that job receives.
 */
#include "features/question_bank/database/category_dao.h"

#include "features/question_bank/database/row_queries.h"
#include "features/question_bank/database/row_writer.h"

namespace zendor::question_bank {

QCoro::Task<void> TestCategoryDao::upsertCategories(std::vector<TestCategoryData> categories)
{
    if (categories.empty())
        return AppDatabase::nothing();
    // The job owns the list, because it may run after this call has returned.
    return database_.run([categories = std::move(categories)](SqliteConnection& connection) {
        upsertCategories(connection, categories);
    });
}

QCoro::Task<std::vector<TestCategoryData>> TestCategoryDao::getAllCategories()
{
    return database_.run([](SqliteConnection& connection) { return getAllCategories(connection); });
}

void TestCategoryDao::upsertCategories(SqliteConnection& connection, const std::vector<TestCategoryData>& categories)
{
    if (categories.empty())
        return;
    // Installing a package calls this inside a transaction already running, so the call has to
    // work nested.
    connection.transaction([&] {
        RowWriter writer = rowWriter<TestCategoryTable>(connection, RowWriteMode::upsert);
        for (const TestCategoryData& category : categories)
            writer.write(presentValues<TestCategoryTable>(category));
    });
}

std::vector<TestCategoryData> TestCategoryDao::getAllCategories(SqliteConnection& connection)
{
    return selectRows<TestCategoryTable>(connection, "SELECT * FROM test_category");
}

} // namespace zendor::question_bank
