#pragma once

#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/api/domain/question_content.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <optional>
#include <vector>

namespace zendor::question_bank {

// The row as an entity whose text reads "<index + 1>. <text>".
TestItemEntity numberQuestionRow(qint64 index, const TestItemData& row);
// Compared as matchesNumericQuery compares.
bool optionMatchesQuery(const std::optional<QuestionContent>& option, const QString& query);

// Every row numbered by its place.
std::vector<TestItemEntity> numberRows(const std::vector<TestItemData>& rows);
// The rows in the saved order, each numbered by its place in that order; ids without a row
// leave a gap, rows missing from the order are left out.
std::vector<TestItemEntity> numberInSavedOrder(const std::vector<TestItemData>& rows, const std::vector<qint64>& order);

// The question's own text, without the number put in front of it.
QString ownQuestionText(const TestItemEntity& item);
// A numeric search: the question's own text or one of its option texts contains the query,
// compared as the database's search compares (searchFolded), so "۱۴۴" holds "144".
bool matchesNumericQuery(const TestItemEntity& item, const QString& query);

} // namespace zendor::question_bank
