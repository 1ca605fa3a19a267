#include "features/question_bank/database/test_item_dao.h"

#include "features/question_bank/database/row_queries.h"
#include "features/question_bank/database/row_writer.h"

namespace zendor {

namespace {

std::string replaceStatement()
{
    std::string assignments;
    for (const std::string_view name : columnNames<TestItemTable>) {
        if (!assignments.empty())
            assignments += ", ";
        assignments += std::string(name) + " = ?";
    }
    return "UPDATE test_item SET " + assignments + " WHERE id = ?";
}

} // namespace

QCoro::Task<void> TestItemDao::upsertQuestions(std::vector<TestItemData> questions)
{
    if (questions.empty())
        return AppDatabase::nothing();
    return database_.run([questions = std::move(questions)](SqliteConnection& connection) {
        upsertQuestions(connection, questions);
    });
}

QCoro::Task<std::optional<TestItemData>> TestItemDao::getQuestionRowById(qint64 id)
{
    return database_.run(
        [id](SqliteConnection& connection) { return getQuestionRowById(connection, id); });
}

QCoro::Task<std::vector<TestItemData>> TestItemDao::getQuestionsOfPackage(qint64 packageId, bool favoritesOnly)
{
    return database_.run([packageId, favoritesOnly](SqliteConnection& connection) {
        return getQuestionsOfPackage(connection, packageId, favoritesOnly);
    });
}

QCoro::Task<qint64> TestItemDao::insertQuestion(TestItemCompanion companion)
{
    return database_.run([companion = std::move(companion)](SqliteConnection& connection) {
        return insertQuestion(connection, companion);
    });
}

QCoro::Task<bool> TestItemDao::replaceQuestion(TestItemData row)
{
    return database_.run(
        [row = std::move(row)](SqliteConnection& connection) { return replaceQuestion(connection, row); });
}

QCoro::Task<qint64> TestItemDao::deleteQuestionsOfPackage(qint64 packageId)
{
    return database_.run(
        [packageId](SqliteConnection& connection) { return deleteQuestionsOfPackage(connection, packageId); });
}

void TestItemDao::upsertQuestions(SqliteConnection& connection, const std::vector<TestItemData>& questions)
{
    if (questions.empty())
        return;
    connection.transaction([&] {
        RowWriter writer = rowWriter<TestItemTable>(connection, RowWriteMode::upsert);
        for (const TestItemData& question : questions)
            writer.write(toCompanion(question).columnValues());
    });
}

std::optional<TestItemData> TestItemDao::getQuestionRowById(SqliteConnection& connection, qint64 id)
{
    return selectSingleRow<TestItemTable>(connection, "SELECT * FROM test_item WHERE id = ?", {id});
}

std::vector<TestItemData> TestItemDao::getQuestionsOfPackage(SqliteConnection& connection, qint64 packageId,
                                                             bool favoritesOnly)
{
    if (favoritesOnly) {
        return selectRows<TestItemTable>(connection,
                                         "SELECT * FROM test_item WHERE favorite = ? AND quiz_package = ?",
                                         {qint64(1), packageId});
    }
    return selectRows<TestItemTable>(connection, "SELECT * FROM test_item WHERE quiz_package = ?", {packageId});
}

qint64 TestItemDao::insertQuestion(SqliteConnection& connection, const TestItemCompanion& companion)
{
    rowWriter<TestItemTable>(connection, RowWriteMode::insert).write(companion.columnValues());
    return **companion.id; // the insert above rejects a companion without id
}

bool TestItemDao::replaceQuestion(SqliteConnection& connection, const TestItemData& row)
{
    static const std::string sql = replaceStatement();
    SqliteStatement& statement = connection.cached(sql);
    int index = 1;
    for (const ColumnValue& value : allValues<TestItemTable>(row))
        statement.bind(index++, value.value);
    statement.bind(index, toSqlValue(row.id));
    statement.execute();
    return connection.changes() > 0;
}

qint64 TestItemDao::deleteQuestionsOfPackage(SqliteConnection& connection, qint64 packageId)
{
    return executeChanging(connection, "DELETE FROM test_item WHERE quiz_package = ?", {packageId});
}

} // namespace zendor
