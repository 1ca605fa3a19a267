#pragma once

#include "features/question_bank/api/database/category_row.h"
#include "features/question_bank/database/app_database.h"

#include <vector>

namespace zendor::question_bank {

// Statements over test_category. The static forms run on the worker, so that a
// caller can compose them inside one AppDatabase::transaction.
class TestCategoryDao {
public:
    explicit TestCategoryDao(AppDatabase& database) : database_(database) {}

    // Insert-or-update of every row in list order, as one batch; nothing for an empty list.
    QCoro::Task<void> upsertCategories(std::vector<TestCategoryData> categories);
    QCoro::Task<std::vector<TestCategoryData>> getAllCategories();

    static void upsertCategories(SqliteConnection& connection, const std::vector<TestCategoryData>& categories);
    static std::vector<TestCategoryData> getAllCategories(SqliteConnection& connection);

private:
    AppDatabase& database_;
};

} // namespace zendor::question_bank
