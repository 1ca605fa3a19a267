#include "features/question_bank/database/question_search_index.h"

#include "core/utils/json.h"
#include "core/utils/search_folding.h"
#include "features/question_bank/database/row_queries.h"

namespace zendor {

namespace {

// Never in a folded query: the copy's fields are joined with it.
constexpr char16_t kSearchFieldSeparator = u'\u001F';

std::optional<QString> contentText(const std::optional<QString>& column)
{
    if (!column)
        return std::nullopt;
    const Json content = json::parseOrDiscarded(column->toStdString());
    if (!content.is_object())
        return std::nullopt;
    const auto text = content.find("text");
    if (text == content.end() || !text->is_string())
        return std::nullopt;
    return json::toQString(*text);
}

} // namespace

void createQuestionSearchTable(SqliteConnection& connection)
{
    connection.execute("CREATE TABLE IF NOT EXISTS question_search (quiz_package INTEGER NOT NULL, "
                       "id INTEGER NOT NULL, text TEXT NOT NULL, PRIMARY KEY (quiz_package, id)) WITHOUT ROWID;"
                       "CREATE UNIQUE INDEX IF NOT EXISTS question_search_id ON question_search (id);");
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
    if (!row.id)
        return;
    if (!row.quizPackage) {
        executeChanging(connection, "DELETE FROM question_search WHERE id = ?", {*row.id});
        return;
    }
    // REPLACE also drops the copy the id had in another package (the unique index on id).
    executeChanging(connection, "INSERT OR REPLACE INTO question_search (quiz_package, id, text) VALUES (?, ?, ?)",
                    {*row.quizPackage, *row.id, searchableText(row)});
}

void reindexStoredQuestion(SqliteConnection& connection, qint64 id)
{
    const auto stored = selectRows<TestItemTable>(connection, "SELECT * FROM test_item WHERE id = ?", {id});
    if (stored.empty())
        executeChanging(connection, "DELETE FROM question_search WHERE id = ?", {id});
    else
        indexQuestion(connection, stored.front());
}

void unindexPackage(SqliteConnection& connection, qint64 packageId)
{
    executeChanging(connection, "DELETE FROM question_search WHERE quiz_package = ?", {packageId});
}

QString searchableText(const TestItemData& row)
{
    QString text = searchFolded(row.questionText.value_or(QString()));
    for (const std::optional<QString>* option : {&row.option1, &row.option2, &row.option3, &row.option4}) {
        text += QChar(kSearchFieldSeparator);
        if (const std::optional<QString> optionText = contentText(*option))
            text += searchFolded(*optionText);
    }
    return text;
}

QString searchableQuery(const QString& query)
{
    return searchFolded(query).remove(QChar(kSearchFieldSeparator));
}

std::string questionSearchStatement(bool favoritesOnly)
{
    // CROSS JOIN keeps the copy outside: one package's stretch of it, each hit joined by key.
    std::string sql =
        "SELECT test_item.* FROM question_search CROSS JOIN test_item ON test_item.id = question_search.id "
        "WHERE question_search.quiz_package = ?1 AND instr(question_search.text, ?2) > 0";
    if (favoritesOnly)
        sql += " AND test_item.favorite = 1";
    return sql + " ORDER BY question_search.id";
}

} // namespace zendor
