#include "features/question_bank/review/presentation/review_numbering.h"

#include "core/utils/search_folding.h"
#include "features/question_bank/database/test_item_conversions.h"

#include <algorithm>

namespace zendor {
namespace {

const QString numberSeparator = QStringLiteral(". ");

} // namespace

TestItemEntity numberQuestionRow(qint64 index, const TestItemData& row)
{
    const QString text = QString::number(index + 1) + numberSeparator + row.questionText.value_or(QString());
    return toQuestionEntity(copyTestItemWithText(row, text));
}

std::optional<TestItemEntity> numberOrderedRow(qint64 index, const std::optional<TestItemData>& row)
{
    if (!row)
        return std::nullopt;
    return numberQuestionRow(index, *row);
}

std::optional<TestItemData> findRowById(const std::vector<TestItemData>& rows, qint64 id)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const TestItemData& row) { return row.id == id; });
    if (found == rows.end())
        return std::nullopt;
    return *found;
}

bool optionMatchesQuery(const std::optional<QuestionContent>& option, const QString& query)
{
    return option && option->text && searchFolded(*option->text).contains(searchFolded(query));
}

std::vector<TestItemEntity> numberRows(const std::vector<TestItemData>& rows)
{
    std::vector<TestItemEntity> numbered;
    numbered.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        numbered.push_back(numberQuestionRow(static_cast<qint64>(i), rows[i]));
    return numbered;
}

std::vector<TestItemEntity> numberInSavedOrder(const std::vector<TestItemData>& rows, const std::vector<qint64>& order)
{
    std::vector<TestItemEntity> numbered;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (std::optional<TestItemEntity> item = numberOrderedRow(static_cast<qint64>(i), findRowById(rows, order[i])))
            numbered.push_back(std::move(*item));
    }
    return numbered;
}

QString ownQuestionText(const TestItemEntity& item)
{
    const QString text = item.questionText.value_or(QString());
    const qsizetype separator = text.indexOf(numberSeparator);
    return separator < 0 ? text : text.mid(separator + numberSeparator.size());
}

bool matchesNumericQuery(const TestItemEntity& item, const QString& query)
{
    if (searchFolded(ownQuestionText(item)).contains(searchFolded(query)))
        return true;
    const std::optional<QuestionContent>* options[] = {&item.option1, &item.option2, &item.option3, &item.option4};
    return std::any_of(std::begin(options), std::end(options), [&query](const std::optional<QuestionContent>* option) {
        return optionMatchesQuery(*option, query);
    });
}

} // namespace zendor
