#pragma once

#include "features/question_bank/api/domain/packed_question.h"
#include "features/question_bank/api/domain/question_content.h"
#include "features/question_bank/api/domain/question_entity.h"
#include "features/question_bank/review/presentation/review_test_package_state.h"

#include <optional>
#include <vector>

namespace zendor::question_bank {

// The question with its text reading "<index + 1>. <text>".
TestItemEntity numberQuestion(qint64 index, TestItemEntity question);
// The entry's question, unpacked and numbered by the entry's number.
TestItemEntity numberedQuestion(const ReviewEntry& entry);

// Every question numbered by its place.
std::vector<ReviewEntry> numberQuestions(std::vector<PackedQuestion> questions);
// The questions in the saved order, each numbered by its place in that order; ids without a
// question leave a gap, questions missing from the order are left out.
std::vector<ReviewEntry> numberInSavedOrder(const std::vector<PackedQuestion>& questions,
                                            const std::vector<qint64>& order);

} // namespace zendor::question_bank
