#pragma once

#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/database/app_database.h"
#include "features/question_bank/database/question_companion.h"

#include <functional>
#include <optional>
#include <vector>

namespace zendor::question_bank {

// Statements over test_item. The static forms run on the worker, so that a
// caller can compose them inside one AppDatabase::transaction. Every write keeps the
// questions' search copy (question_search_index.h) in step.
class TestItemDao {
public:
    // Takes each question a read hands on, on the database's thread, as it is read.
    using RowSink = std::function<void(TestItemData)>;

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
    // The package's questions whose text, or the text of one of whose options, contains
    // `text` once both are folded as searchFolded does (taken literally: no wildcards), in
    // table order; the option columns' JSON keys and media paths are not searched. A stored
    // favourite reads as true only when it is 1 (NULL reads as false).
    QCoro::Task<std::vector<TestItemData>> searchPackageQuestions(qint64 packageId, QString text, bool favoritesOnly);
    // The two reads above handing each row to `take` instead of gathering them.
    QCoro::Task<void> readQuestionsOfPackage(qint64 packageId, bool favoritesOnly, RowSink take);
    QCoro::Task<void> readSearchedQuestions(qint64 packageId, QString text, bool favoritesOnly, RowSink take);
    // Writes only the favorite column (an empty value writes NULL).
    QCoro::Task<void> setQuestionFavorite(qint64 id, std::optional<bool> favorite);

    static void upsertQuestions(SqliteConnection& connection, const std::vector<TestItemData>& questions);
    static std::optional<TestItemData> getQuestionRowById(SqliteConnection& connection, qint64 id);
    static std::vector<TestItemData> getQuestionsOfPackage(SqliteConnection& connection, qint64 packageId,
                                                           bool favoritesOnly);
    static void readQuestionsOfPackage(SqliteConnection& connection, qint64 packageId, bool favoritesOnly,
                                       const RowSink& take);
    static qint64 insertQuestion(SqliteConnection& connection, const TestItemCompanion& companion);
    static bool replaceQuestion(SqliteConnection& connection, const TestItemData& row);
    static qint64 deleteQuestionsOfPackage(SqliteConnection& connection, qint64 packageId);
    static std::vector<TestItemData> searchPackageQuestions(SqliteConnection& connection, qint64 packageId,
                                                            const QString& text, bool favoritesOnly);
    static void readSearchedQuestions(SqliteConnection& connection, qint64 packageId, const QString& text,
                                      bool favoritesOnly, const RowSink& take);
    static void setQuestionFavorite(SqliteConnection& connection, qint64 id, std::optional<bool> favorite);
    // The values of the picture columns (question and answer image, the six contents) that
    // contain `fragment`, in no particular order.
    static std::vector<QString> pictureReferences(SqliteConnection& connection, const QString& fragment);
    // The question's 1-based place in table order among its package's questions, and their
    // count, read from the package index alone; none when `id` is not of that package.
    struct PackagePlace {
        qint64 number = 1;
        qint64 count = 0;
    };
    static std::optional<PackagePlace> placeInPackage(SqliteConnection& connection, qint64 packageId, qint64 id);
    // The package's question at the 1-based `number` in table order, or none past its end.
    static std::optional<TestItemData> questionOfPackageAt(SqliteConnection& connection, qint64 packageId,
                                                           qint64 number);
    static qint64 countQuestionsOfPackage(SqliteConnection& connection, qint64 packageId);
    // The id of the package's last question in table order, or none for an empty package.
    static std::optional<qint64> lastQuestionIdOfPackage(SqliteConnection& connection, qint64 packageId);
    // The highest question id at or above `floor`, or none.
    static std::optional<qint64> highestQuestionIdFrom(SqliteConnection& connection, qint64 floor);

private:
    AppDatabase& database_;
};

} // namespace zendor::question_bank
