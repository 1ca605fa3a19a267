#include "features/question_bank/review/presentation/review_numbering.h"

#include "core/utils/search_folding.h"
#include "features/question_bank/api/database/question_conversions.h"

#include <algorithm>
#include <unordered_map>

namespace zendor::question_bank {
namespace {

const QString numberSeparator = QStringLiteral(". ");

} // namespace

TestItemEntity numberQuestionRow(qint64 index, const TestItemData& row)
{
    const QString text = QString::number(index + 1) + numberSeparator + row.questionText.value_or(QString());
    return toQuestionEntity(copyTestItemWithText(row, text));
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
    // One pass to index the rows by id (the first row of an id wins, as a search from the front
    // finds it), so a package of 100,000 questions is not scanned once per question.
    std::unordered_map<qint64, std::size_t> rowOfId;
    rowOfId.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id)
            rowOfId.try_emplace(*rows[i].id, i);
    std::vector<TestItemEntity> numbered;
    numbered.reserve(std::min(order.size(), rows.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto found = rowOfId.find(order[i]);
        if (found != rowOfId.end())
            numbered.push_back(numberQuestionRow(static_cast<qint64>(i), rows[found->second]));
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

} // namespace zendor::question_bank
