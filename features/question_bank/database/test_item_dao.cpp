/*
 * Reads and writes the rows of test_item. The asynchronous methods hand a lambda to database_.run,
 * and the lambda calls the static overload that takes a connection, where the SQL is. The lambdas
 * own their arguments by copy or move, since the work may run after the caller's values are gone.
 * Two ways of writing a whole question differ in their treatment of nulls: an upsert leaves out
 * null fields, while a replace writes them.
 */
#include "features/question_bank/database/test_item_dao.h"

#include "features/question_bank/database/row_queries.h"
#include "features/question_bank/database/row_writer.h"

namespace zendor {

namespace {

// One "?" for each column in table order, then one for the id: with n columns the statement takes
// n + 1 parameters. replaceQuestion binds them in that same order.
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

// The "text" value of an option column's JSON object; NULL for anything else,
// so a damaged column never fails the search.
std::string optionTextOf(std::string_view column)
{
    const std::string name(column);
    // json_extract raises an error on malformed text, so CASE lets it run only after json_valid
    // agrees. The NULL given otherwise makes LIKE yield NULL, which does not match.
    return "(CASE WHEN json_valid(" + name + ") THEN json_extract(" + name + ", '$.text') END)";
}

// The numbered parameters let one bound pattern ?2 serve the question text and all four options;
// ?1 is the package id. The parentheses keep the OR chain from escaping the package and favorite
// conditions.
std::string searchStatement(bool favoritesOnly)
{
    std::string sql = "SELECT * FROM test_item WHERE ";
    if (favoritesOnly)
        sql += "favorite = 1 AND ";
    sql += "quiz_package = ?1 AND (question_text LIKE ?2 ESCAPE '\\'";
    for (const std::string_view column : {"option_1", "option_2", "option_3", "option_4"})
        sql += " OR " + optionTextOf(column) + " LIKE ?2 ESCAPE '\\'";
    return sql + ")";
}

// A LIKE pattern that finds `text` anywhere, with its own wildcards taken literally.
QString containsPattern(QString text)
{
    // The backslash goes first; done later, it would double the ones just added before % and _. So
    // "5%_a" becomes "5\%\_a", and the result is "%5\%\_a%". An empty text gives "%%", which
    // matches any text that is not NULL.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace

QCoro::Task<void> TestItemDao::upsertQuestions(std::vector<TestItemData> questions)
{
    if (questions.empty())
        return AppDatabase::nothing();
    return database_.run(
        [questions = std::move(questions)](SqliteConnection& connection) { upsertQuestions(connection, questions); });
}

QCoro::Task<std::optional<TestItemData>> TestItemDao::getQuestionRowById(qint64 id)
{
    return database_.run([id](SqliteConnection& connection) { return getQuestionRowById(connection, id); });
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
    // Rows are written in list order, so when two share an id, the later one's non-null fields win
    // and its nulls leave the earlier values in place.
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
    // Compares with 1, the form toSqlValue gives to true, so rows holding 0 or NULL are both left
    // out.
    if (favoritesOnly) {
        return selectRows<TestItemTable>(connection, "SELECT * FROM test_item WHERE favorite = ? AND quiz_package = ?",
                                         {qint64(1), packageId});
    }
    return selectRows<TestItemTable>(connection, "SELECT * FROM test_item WHERE quiz_package = ?", {packageId});
}

qint64 TestItemDao::insertQuestion(SqliteConnection& connection, const TestItemCompanion& companion)
{
    // The write must come first: the return below dereferences the id and relies on a companion
    // without one having failed here.
    rowWriter<TestItemTable>(connection, RowWriteMode::insert).write(companion.columnValues());
    return **companion.id; // the insert above rejects a companion without id
}

bool TestItemDao::replaceQuestion(SqliteConnection& connection, const TestItemData& row)
{
    // Built on the first call and kept, as the column list is fixed at compile time.
    static const std::string sql = replaceStatement();
    SqliteStatement& statement = connection.cached(sql);
    int index = 1;
    for (const ColumnValue& value : allValues<TestItemTable>(row))
        statement.bind(index++, value.value);
    // The loop leaves index one past the last column, which is the parameter of WHERE. A row
    // without an id binds NULL there; "id = NULL" matches no row, so the result is false.
    statement.bind(index, toSqlValue(row.id));
    statement.execute();
    // SQLite counts the rows that matched, even if the new values equal the old, so true means
    // that the row existed.
    return connection.changes() > 0;
}

qint64 TestItemDao::deleteQuestionsOfPackage(SqliteConnection& connection, qint64 packageId)
{
    return executeChanging(connection, "DELETE FROM test_item WHERE quiz_package = ?", {packageId});
}

QCoro::Task<std::vector<TestItemData>> TestItemDao::searchPackageQuestions(qint64 packageId, QString text,
                                                                           bool favoritesOnly)
{
    return database_.run([packageId, text = std::move(text), favoritesOnly](SqliteConnection& connection) {
        return searchPackageQuestions(connection, packageId, text, favoritesOnly);
    });
}

QCoro::Task<void> TestItemDao::setQuestionFavorite(qint64 id, std::optional<bool> favorite)
{
    return database_.run(
        [id, favorite](SqliteConnection& connection) { setQuestionFavorite(connection, id, favorite); });
}

std::vector<TestItemData> TestItemDao::searchPackageQuestions(SqliteConnection& connection, qint64 packageId,
                                                              const QString& text, bool favoritesOnly)
{
    static const std::string allQuestions = searchStatement(false);
    static const std::string favoritesOnlyQuestions = searchStatement(true);
    // The order of the values follows the numbering in searchStatement: package id as ?1, pattern
    // as ?2.
    SqliteStatement& statement = boundStatement(connection, favoritesOnly ? favoritesOnlyQuestions : allQuestions,
                                                {packageId, containsPattern(text)});
    std::vector<TestItemData> rows;
    // The statement is a reference that outlives this call, so it is reset on both ways out; left
    // in mid-step, it would keep its read open.
    try {
        const auto positions = columnPositions<TestItemTable>(statement);
        const int favorite = statement.columnIndex("favorite");
        while (statement.step()) {
            TestItemData row = readRow<TestItemTable, TestItemData>(statement, positions);
            // Replaces what readRow stored: there NULL stays empty and any nonzero number is true,
            // while here NULL becomes false and only 1 counts, as in the "favorite = 1" condition.
            row.favorite = !statement.isNull(favorite) && statement.integer(favorite) == 1;
            rows.push_back(std::move(row));
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return rows;
}

// An empty favorite clears the column to NULL; true is stored as 1 and false as 0. An unknown id
// changes nothing.
void TestItemDao::setQuestionFavorite(SqliteConnection& connection, qint64 id, std::optional<bool> favorite)
{
    executeChanging(connection, "UPDATE test_item SET favorite = ? WHERE id = ?", {toSqlValue(favorite), id});
}

// The floor itself is included: with ids 3, 12 and 40, a floor of 10 or 40 gives 40, and a floor
// of 41 gives empty.
std::optional<qint64> TestItemDao::highestQuestionIdFrom(SqliteConnection& connection, qint64 floor)
{
    SqliteStatement& statement = boundStatement(connection, "SELECT MAX(id) FROM test_item WHERE id >= ?", {floor});
    std::optional<qint64> highest;
    // MAX without GROUP BY yields one row even when nothing matches, holding NULL, so a successful
    // step alone does not mean that an id was found.
    if (statement.step() && !statement.isNull(0))
        highest = statement.integer(0);
    statement.reset();
    return highest;
}

} // namespace zendor
