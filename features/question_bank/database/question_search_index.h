#pragma once

#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/database/sqlite_connection.h"

#include <string>
#include <vector>

// The search copy of every packaged question: its text and its options' texts, folded as a
// search compares them (searchFolded), one row per question and package in question_search,
// clustered by package. Only the question's own statements keep it in step (TestItemDao and
// the migration), on the database worker. A search joins each copy with its question in that
// package, so a copy left behind (the question moved to another package, or was deleted some
// other way) finds nothing.
namespace zendor::question_bank {

// Creates the table when missing.
void createQuestionSearchTable(SqliteConnection& connection);
// Makes the copy again from every stored question (a file written before it existed).
void rebuildQuestionSearch(SqliteConnection& connection);

// The row's copy, in place of the one it had in its package; a row without package gets none.
void indexQuestion(SqliteConnection& connection, const TestItemData& row);
// The same from what is stored under `id` now (after a write that named only some columns).
void reindexStoredQuestion(SqliteConnection& connection, qint64 id);
void unindexPackage(SqliteConnection& connection, qint64 packageId);

// The folded texts of the question and of each option's "text", kept apart, so that no match
// spans two of them. An option that is not a content object adds nothing.
QString searchableText(const TestItemData& row);
// The query as the copy holds it.
QString searchableQuery(const QString& query);

// The ids of the package's copies that contain `text` (folded here), in id order: a stretch of
// the copy alone, no question read. A copy left behind gives an id its caller does not hold.
std::vector<qint64> searchedQuestionIds(SqliteConnection& connection, qint64 packageId, const QString& text);

// "SELECT test_item.* ..." of the package's questions whose copy contains ?2, in id order;
// ?1 is the package.
std::string questionSearchStatement(bool favoritesOnly);

} // namespace zendor::question_bank
