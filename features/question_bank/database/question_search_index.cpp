#include "features/question_bank/database/question_search_index.h"

#include "core/utils/search_folding.h"
#include "features/question_bank/database/content_text.h"
#include "features/question_bank/database/row_queries.h"

#include <QByteArrayMatcher>

#include <array>

namespace zendor::question_bank {

namespace {

// Never in a folded query: the copy's fields are joined with it.
constexpr char16_t kSearchFieldSeparator = u'\u001F';

} // namespace

void createQuestionSearchTable(SqliteConnection& connection)
{
    connection.execute("CREATE TABLE IF NOT EXISTS question_search (quiz_package INTEGER NOT NULL, "
                       "id INTEGER NOT NULL, text TEXT NOT NULL, PRIMARY KEY (quiz_package, id)) WITHOUT ROWID");
}

void rebuildQuestionSearch(SqliteConnection& connection)
{
    connection.execute("DELETE FROM question_search");
    // Read whole before writing: the rows read are the ones indexed.
    for (const TestItemData& row : selectRows<TestItemTable>(connection, "SELECT * FROM test_item"))
        indexQuestion(connection, row);
}

void indexQuestion(SqliteConnection& connection, const TestItemData& row)
{
    // A copy the question left in another package stays behind: a search joins only the
    // question's own package's copy, and its package's next installation or removal drops it.
    if (!row.id || !row.quizPackage)
        return;
    static const std::string sql = "INSERT OR REPLACE INTO question_search (quiz_package, id, text) VALUES (?, ?, ?)";
    executeChanging(connection, sql, {*row.quizPackage, *row.id, searchableText(row)});
}

void reindexStoredQuestion(SqliteConnection& connection, qint64 id)
{
    for (const TestItemData& stored :
         selectRows<TestItemTable>(connection, "SELECT * FROM test_item WHERE id = ?", {id}))
        indexQuestion(connection, stored);
}

void unindexPackage(SqliteConnection& connection, qint64 packageId)
{
    executeChanging(connection, "DELETE FROM question_search WHERE quiz_package = ?", {packageId});
}

QString searchableText(const TestItemData& row)
{
    // Folded as one: folding leaves the separator as it is.
    std::array<QString, 4> optionTexts;
    qsizetype length = row.questionText ? row.questionText->size() : 0;
    const std::array options{&row.option1, &row.option2, &row.option3, &row.option4};
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (*options[i])
            optionTexts[i] = contentTextOf(**options[i]).value_or(QString());
        length += 1 + optionTexts[i].size();
    }
    QString joined;
    joined.reserve(length);
    if (row.questionText)
        joined += *row.questionText;
    for (const QString& optionText : optionTexts) {
        joined += QChar(kSearchFieldSeparator);
        joined += optionText;
    }
    return searchFolded(joined);
}

QString searchableQuery(const QString& query)
{
    return searchFolded(query).remove(QChar(kSearchFieldSeparator));
}

std::vector<qint64> searchedQuestionIds(SqliteConnection& connection, qint64 packageId, const QString& text)
{
    // Matched here over the stored UTF-8 bytes: SQLite's instr steps one character at a time,
    // ten times slower over a long package. A whole UTF-8 needle matches only at a character.
    const QByteArray needle = searchableQuery(text).toUtf8();
    const QByteArrayMatcher matcher(needle);
    SqliteStatement& statement = boundStatement(
        connection, "SELECT id, text FROM question_search WHERE quiz_package = ? ORDER BY id", {packageId});
    std::vector<qint64> ids;
    try {
        while (statement.step()) {
            const QByteArrayView copy = statement.utf8(1);
            if (matcher.indexIn(copy.data(), copy.size()) >= 0)
                ids.push_back(statement.integer(0));
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return ids;
}

std::string questionSearchStatement(bool favoritesOnly)
{
    // CROSS JOIN keeps the copy outside: one package's stretch of it, each hit joined by key
    // with its question, which must still be of that package.
    std::string sql =
        "SELECT test_item.* FROM question_search CROSS JOIN test_item ON test_item.id = question_search.id "
        "AND test_item.quiz_package = question_search.quiz_package "
        "WHERE question_search.quiz_package = ?1 AND instr(question_search.text, ?2) > 0";
    if (favoritesOnly)
        sql += " AND test_item.favorite = 1";
    return sql + " ORDER BY question_search.id";
}

} // namespace zendor::question_bank
