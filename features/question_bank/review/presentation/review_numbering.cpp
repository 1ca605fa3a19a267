#include "features/question_bank/review/presentation/review_numbering.h"

#include <algorithm>
#include <unordered_map>

namespace zendor::question_bank {
namespace {

const QString numberSeparator = QStringLiteral(". ");

} // namespace

TestItemEntity numberQuestion(qint64 index, TestItemEntity question)
{
    question.questionText = QString::number(index + 1) + numberSeparator + question.questionText.value_or(QString());
    return question;
}

TestItemEntity numberedQuestion(const ReviewEntry& entry)
{
    return numberQuestion(entry.number - 1, entry.question.unpack());
}

std::vector<ReviewEntry> numberQuestions(std::vector<PackedQuestion> questions)
{
    std::vector<ReviewEntry> numbered;
    numbered.reserve(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i)
        numbered.push_back({.question = std::move(questions[i]), .number = static_cast<qint64>(i) + 1});
    return numbered;
}

std::vector<ReviewEntry> numberInSavedOrder(const std::vector<PackedQuestion>& questions,
                                            const std::vector<qint64>& order)
{
    // One pass to index the questions by id (the first of an id wins, as a search from the front
    // finds it), so a package of 100,000 questions is not scanned once per question.
    std::unordered_map<qint64, std::size_t> placeOfId;
    placeOfId.reserve(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i)
        if (questions[i].id)
            placeOfId.try_emplace(*questions[i].id, i);
    std::vector<ReviewEntry> numbered;
    numbered.reserve(std::min(order.size(), questions.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto found = placeOfId.find(order[i]);
        if (found != placeOfId.end())
            numbered.push_back({.question = questions[found->second], .number = static_cast<qint64>(i) + 1});
    }
    return numbered;
}

} // namespace zendor::question_bank
