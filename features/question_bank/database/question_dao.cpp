/*
 * Runs the statements over test_item and keeps the questions' search copy in step with them. The
 * task-returning methods capture their arguments in a lambda run by the database, which calls the
 * static overload of the same name; the reads that return vectors gather what the sink-taking
 * reads hand out. Inserts and updates of question content write the row first and the search entry
 * after it, since some entries are built from the stored row. Statements stepped by hand here are
 * reset before the method returns, so that they can be bound again.
 */
#include "features/question_bank/database/question_dao.h"

#include "features/question_bank/database/question_search_index.h"
#include "features/question_bank/database/row_queries.h"
#include "features/question_bank/database/row_writer.h"

namespace zendor::question_bank {

namespace {

// Names all columns, id included, and adds one more placeholder for the WHERE clause. With the
// table's 20 columns, the assignments take parameters 1 to 20 and the id to match is parameter 21.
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
    // An empty list gives a finished task without going through the database's run.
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

QCoro::Task<void> TestItemDao::readQuestionsOfPackage(qint64 packageId, bool favoritesOnly, RowSink take)
{
    return database_.run([packageId, favoritesOnly, take = std::move(take)](SqliteConnection& connection) {
        readQuestionsOfPackage(connection, packageId, favoritesOnly, take);
        // Done here and not in the static form, so a caller that composes the static read with
        // other statements does not release the connection's cache in between.
        connection.releaseCacheMemory();
    });
}

QCoro::Task<void> TestItemDao::readSearchedQuestions(qint64 packageId, QString text, bool favoritesOnly, RowSink take)
{
    return database_.run(
        [packageId, text = std::move(text), favoritesOnly, take = std::move(take)](SqliteConnection& connection) {
            readSearchedQuestions(connection, packageId, text, favoritesOnly, take);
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
    // Rows and their search entries belong to one transaction, so a failure partway does not leave
    // some questions written and others not.
    connection.transaction([&] {
        RowWriter writer = rowWriter<TestItemTable>(connection, RowWriteMode::upsert);
        ColumnValues values;
        for (const TestItemData& question : questions) {
            // An inserted row is the whole stored row; an updated one kept its unnamed columns.
            presentValues<TestItemTable>(question, values);
            // The write tells an insert from an update. Null fields were left out, so for an
            // update the given row may be incomplete: if question 7 arrives with new options but a
            // null text, the old text stays stored, and indexing the given row would lose it from
            // the search. The id can be dereferenced because the write rejects a row without one.
            if (writer.write(values))
                indexQuestion(connection, question);
            else
                reindexStoredQuestion(connection, *question.id);
        }
    });
}

std::optional<TestItemData> TestItemDao::getQuestionRowById(SqliteConnection& connection, qint64 id)
{
    return selectSingleRow<TestItemTable>(connection, "SELECT * FROM test_item WHERE id = ?", {id});
}

std::vector<TestItemData> TestItemDao::getQuestionsOfPackage(SqliteConnection& connection, qint64 packageId,
                                                             bool favoritesOnly)
{
    std::vector<TestItemData> rows;
    // The sink runs during this call only, so capturing the local vector by reference is sound.
    readQuestionsOfPackage(connection, packageId, favoritesOnly,
                           [&rows](TestItemData row) { rows.push_back(std::move(row)); });
    return rows;
}

void TestItemDao::readQuestionsOfPackage(SqliteConnection& connection, qint64 packageId, bool favoritesOnly,
                                         const RowSink& take)
{
    if (favoritesOnly) {
        // Comparing with 1 leaves out both 0 and NULL, as a comparison with NULL is not true in
        // SQL.
        forEachRow<TestItemTable>(connection, "SELECT * FROM test_item WHERE favorite = ? AND quiz_package = ?",
                                  {qint64(1), packageId}, take);
        return;
    }
    forEachRow<TestItemTable>(connection, "SELECT * FROM test_item WHERE quiz_package = ?", {packageId}, take);
}

qint64 TestItemDao::insertQuestion(SqliteConnection& connection, const TestItemCompanion& companion)
{
    rowWriter<TestItemTable>(connection, RowWriteMode::insert).write(companion.columnValues());
    const qint64 id = **companion.id; // the insert above rejects a companion without id
    // The companion may name only some columns, so the search entry is built from the row as
    // stored.
    reindexStoredQuestion(connection, id);
    return id;
}

bool TestItemDao::replaceQuestion(SqliteConnection& connection, const TestItemData& row)
{
    // Built once and then reused as the key of the connection's cached statement.
    static const std::string sql = replaceStatement();
    SqliteStatement& statement = connection.cached(sql);
    int index = 1;
    // Nulls are bound as well, which is what makes this a full overwrite, unlike the upsert.
    for (const ColumnValue& value : allValues<TestItemTable>(row))
        statement.bind(index++, value.value);
    // After the loop the index stands at the WHERE placeholder. An empty id binds NULL, which
    // matches no row, so the method gives false.
    statement.bind(index, toSqlValue(row.id));
    statement.execute();
    // The count has to be read before indexing, whose own statements could change it. Returning
    // here also avoids a search entry for a question that does not exist.
    if (connection.changes() == 0)
        return false;
    // All columns were just written from this row, so it equals the stored one and need not be
    // read back.
    indexQuestion(connection, row);
    return true;
}

qint64 TestItemDao::deleteQuestionsOfPackage(SqliteConnection& connection, qint64 packageId)
{
    // The search entries go first, while the package's questions are still in the table.
    unindexPackage(connection, packageId);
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
    std::vector<TestItemData> rows;
    readSearchedQuestions(connection, packageId, text, favoritesOnly,
                          [&rows](TestItemData row) { rows.push_back(std::move(row)); });
    return rows;
}

void TestItemDao::readSearchedQuestions(SqliteConnection& connection, qint64 packageId, const QString& text,
                                        bool favoritesOnly, const RowSink& take)
{
    // The favourites filter is part of the SQL text and not a parameter, so there are two
    // statements, each built once.
    static const std::string allQuestions = questionSearchStatement(false);
    static const std::string favoritesOnlyQuestions = questionSearchStatement(true);
    // The values follow the statement's parameter order: the package, then the query in the form
    // the search copy is compared with.
    SqliteStatement& statement = boundStatement(connection, favoritesOnly ? favoritesOnlyQuestions : allQuestions,
                                                {packageId, searchableQuery(text)});
    // `take` is the caller's code and may throw, as may a step. The statement is reset on both
    // ways out, because one left in the middle of its rows would keep its read open on the
    // connection.
    try {
        // Column positions are the same for all rows of a statement, so they are looked up once
        // before the loop.
        const auto positions = columnPositions<TestItemTable>(statement);
        const int favorite = statement.columnIndex("favorite");
        while (statement.step()) {
            TestItemData row = readRow<TestItemTable, TestItemData>(statement, positions);
            // Replaces the value read with a plain true or false: 1 gives true, while 0, NULL or 2
            // give false. A row from a search thus no longer shows that its favourite was NULL,
            // and passing it to replaceQuestion would overwrite that NULL.
            row.favorite = !statement.isNull(favorite) && statement.integer(favorite) == 1;
            take(std::move(row));
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
}

void TestItemDao::setQuestionFavorite(SqliteConnection& connection, qint64 id, std::optional<bool> favorite)
{
    // The searched text does not change, so no search entry is rebuilt. An unknown id updates
    // nothing and is not reported.
    executeChanging(connection, "UPDATE test_item SET favorite = ? WHERE id = ?", {toSqlValue(favorite), id});
}

std::vector<QString> TestItemDao::pictureReferences(SqliteConnection& connection, const QString& fragment)
{
    // This one list gives the selected columns, the conditions and the bound of the reading loop,
    // so result column 0 is question_image and column 7 is answer_attachment.
    static const std::vector<std::string> columns = {"question_image", "answer_image",     "question_attachment",
                                                     "option_1",       "option_2",         "option_3",
                                                     "option_4",       "answer_attachment"};
    static const std::string sql = [] {
        std::string names;
        std::string conditions;
        for (const std::string& column : columns) {
            names += (names.empty() ? "" : ", ") + column;
            // instr compares literally, so % and _ in the fragment are ordinary characters. For a
            // NULL column it gives NULL, which does not stop the row from matching through another
            // column. All conditions share ?1, so the fragment is bound once.
            conditions += (conditions.empty() ? "" : " OR ") + ("instr(" + column + ", ?1) > 0");
        }
        return "SELECT " + names + " FROM test_item WHERE " + conditions;
    }();
    SqliteStatement& statement = boundStatement(connection, sql, {fragment});
    std::vector<QString> references;
    try {
        while (statement.step()) {
            // A row is selected as soon as one column matches, so each value is checked again. If
            // only option_2 contains the fragment, the other seven values of that row are dropped.
            // A row can add several references, and equal values from different rows are all kept.
            for (int column = 0; column < int(columns.size()); ++column) {
                if (statement.isNull(column))
                    continue;
                if (QString value = statement.text(column); value.contains(fragment))
                    references.push_back(std::move(value));
            }
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return references;
}

// Table order is id order: id is the row id, and the package index keeps it within a package.
std::optional<TestItemDao::PackagePlace> TestItemDao::placeInPackage(SqliteConnection& connection, qint64 packageId,
                                                                     qint64 id)
{
    // A CASE without ELSE gives NULL, which count skips, so the columns are all questions, those
    // with a lower id, and those with this id. For ids 3, 8 and 12 and the id 8 they are 3, 1 and
    // 1, giving number 2 of 3.
    SqliteStatement& statement =
        boundStatement(connection,
                       "SELECT count(*), count(CASE WHEN id < ?2 THEN 1 END), count(CASE WHEN id = ?2 THEN 1 END) "
                       "FROM test_item WHERE quiz_package = ?1",
                       {packageId, id});
    std::optional<PackagePlace> place;
    // The third column tells whether the id is in the package. For id 9 among 3, 8 and 12 the
    // counts are 3, 2 and 0, so no place is given although two ids are lower.
    if (statement.step() && statement.integer(2) > 0)
        place = PackagePlace{.number = statement.integer(1) + 1, .count = statement.integer(0)};
    statement.reset();
    return place;
}

std::optional<TestItemData> TestItemDao::questionOfPackageAt(SqliteConnection& connection, qint64 packageId,
                                                             qint64 number)
{
    // The inverse of placeInPackage: among ids 3, 8 and 12, number 2 becomes offset 1 and finds id
    // 8. Numbers start at 1; SQLite treats a negative offset as zero, so 0 or less also gives the
    // first question.
    return selectSingleRow<TestItemTable>(connection,
                                          "SELECT * FROM test_item WHERE quiz_package = ? ORDER BY id LIMIT 1 OFFSET ?",
                                          {packageId, number - 1});
}

qint64 TestItemDao::countQuestionsOfPackage(SqliteConnection& connection, qint64 packageId)
{
    SqliteStatement& statement =
        boundStatement(connection, "SELECT count(*) FROM test_item WHERE quiz_package = ?", {packageId});
    // count gives one row even for a package without questions, so an unknown package counts as 0.
    const qint64 count = statement.step() ? statement.integer(0) : 0;
    statement.reset();
    return count;
}

std::optional<qint64> TestItemDao::lastQuestionIdOfPackage(SqliteConnection& connection, qint64 packageId)
{
    SqliteStatement& statement =
        boundStatement(connection, "SELECT max(id) FROM test_item WHERE quiz_package = ?", {packageId});
    std::optional<qint64> last;
    // max over no rows still gives one row, holding NULL, so the null check and not the step
    // detects an empty package.
    if (statement.step() && !statement.isNull(0))
        last = statement.integer(0);
    statement.reset();
    return last;
}

std::optional<qint64> TestItemDao::highestQuestionIdFrom(SqliteConnection& connection, qint64 floor)
{
    // Looks across all packages, and the floor itself counts. With ids 5 and 900, a floor of 900
    // gives 900 and a floor of 901 gives none.
    SqliteStatement& statement = boundStatement(connection, "SELECT MAX(id) FROM test_item WHERE id >= ?", {floor});
    std::optional<qint64> highest;
    if (statement.step() && !statement.isNull(0))
        highest = statement.integer(0);
    statement.reset();
    return highest;
}

} // namespace zendor::question_bank
