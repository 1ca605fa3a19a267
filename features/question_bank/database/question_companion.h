#pragma once

#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/database/sql_value.h"

namespace zendor::question_bank {

// An outer empty optional leaves the column out of the statement; a present
// empty inner optional writes NULL.
template <typename T>
using CompanionValue = std::optional<std::optional<T>>;

// The write set of a test_item row, one value per column in column order.
struct TestItemCompanion {
    CompanionValue<qint64> id{};
    CompanionValue<qint64> quizPackage{};
    CompanionValue<QString> questionText{};
    CompanionValue<QString> questionImage{};
    CompanionValue<QString> questionVideo{};
    CompanionValue<QString> questionAudio{};
    CompanionValue<qint64> correctAnswer{};
    CompanionValue<QString> answerText{};
    CompanionValue<QString> answerImage{};
    CompanionValue<QString> answerVideo{};
    CompanionValue<QString> answerAudio{};
    CompanionValue<double> questionPrice{};
    CompanionValue<QString> questionRank{};
    CompanionValue<QString> questionAttachment{};
    CompanionValue<QString> option1{};
    CompanionValue<QString> option2{};
    CompanionValue<QString> option3{};
    CompanionValue<QString> option4{};
    CompanionValue<QString> answerAttachment{};
    CompanionValue<bool> favorite{};

    // The present columns and their values, in column order.
    ColumnValues columnValues() const;

    // Field-wise equality is that of the column-to-value map: absent and present-null differ in both.
    ZENDOR_RECORD(TestItemCompanion, id, quizPackage, questionText, questionImage, questionVideo, questionAudio,
                  correctAnswer, answerText, answerImage, answerVideo, answerAudio, questionPrice, questionRank,
                  questionAttachment, option1, option2, option3, option4, answerAttachment, favorite)
};

// Every null field of the row becomes absent, every other field present.
TestItemCompanion toCompanion(const TestItemData& row);
TestItemCompanion copyCompanionWithId(TestItemCompanion companion, qint64 id);

} // namespace zendor::question_bank
