#pragma once

#include "features/question_bank/database/app_database.h"
#include "features/question_bank/database/test_item_companion.h"
#include "features/question_bank/database/test_item_data.h"

#include <optional>
#include <vector>

namespace zendor {

// Statements over test_item. The static forms run on the worker, so that a
// caller can compose them inside one AppDatabase::transaction.
class TestItemDao {
public:
    explicit TestItemDao(AppDatabase& database) : database_(database) {}

    // Each row becomes a companion (null fields absent) and is inserted-or-updated,
    // in list order, as one batch; nothing for an empty list.
    QCoro::Task<void> upsertQuestions(std::vector<TestItemData> questions);
    QCoro::Task<std::optional<TestItemData>> getQuestionRowById(qint64 id);
    // The package's questions in table order; with `favoritesOnly`, only those marked favourite.
    QCoro::Task<std::vector<TestItemData>> getQuestionsOfPackage(qint64 packageId, bool favoritesOnly = false);
    // A plain insert of the present columns; a taken id fails. Gives the companion's id.
    QCoro::Task<qint64> insertQuestion(TestItemCompanion companion);
    // Overwrites every column, nulls included; true when a row with the row's id existed.
    QCoro::Task<bool> replaceQuestion(TestItemData row);
    QCoro::Task<qint64> deleteQuestionsOfPackage(qint64 packageId);

    static void upsertQuestions(SqliteConnection& connection, const std::vector<TestItemData>& questions);
    static std::optional<TestItemData> getQuestionRowById(SqliteConnection& connection, qint64 id);
    static std::vector<TestItemData> getQuestionsOfPackage(SqliteConnection& connection, qint64 packageId,
                                                           bool favoritesOnly);
    static qint64 insertQuestion(SqliteConnection& connection, const TestItemCompanion& companion);
    static bool replaceQuestion(SqliteConnection& connection, const TestItemData& row);
    static qint64 deleteQuestionsOfPackage(SqliteConnection& connection, qint64 packageId);

private:
    AppDatabase& database_;
};

} // namespace zendor
