#pragma once

#include "core/base/model/immutable_list.h"
#include "features/question_bank/api/domain/question_content.h"

#include <memory>

namespace zendor::online_exam {
struct QuizPackageInfoModel; // an online-exam question's package, defined with the online exams
} // namespace zendor::online_exam

namespace zendor::question_bank {

// One question as pages, the question viewer and the exams use it.
struct TestItemEntity {
    std::optional<qint64> id{};
    std::optional<qint64> quiz{}; // online-exam questions only
    std::optional<qint64> exam{}; // online-exam questions only
    std::optional<qint64> quizPackage{};
    std::optional<QString> questionText{};
    std::optional<QString> questionImage{};
    std::optional<QString> questionVideo{};
    std::optional<QString> questionAudio{};
    std::optional<qint64> correctAnswer{};
    std::optional<QString> answerText{};
    std::optional<QString> answerImage{};
    std::optional<QString> answerVideo{};
    std::optional<QString> answerAudio{};
    std::optional<double> questionPrice{};
    std::optional<QString> questionRank{};
    std::optional<QuestionContent> questionAttachment{};
    std::optional<QuestionContent> option1{};
    std::optional<QuestionContent> option2{};
    std::optional<QuestionContent> option3{};
    std::optional<QuestionContent> option4{};
    std::optional<model::ImmutableList<QuestionContent>> options{}; // the four options, by position
    std::optional<QuestionContent> answerAttachment{};
    std::optional<bool> favorite{};
    std::optional<qint64> questionCount{}; // set when a question is loaded by number for editing
    std::optional<qint64> questionNumber{}; // likewise
    std::optional<QString> quizPackageTitle{}; // online-exam questions only
    std::optional<QString> lessonCategory{}; // online-exam questions only
    std::optional<qint64> lessonCoefficient{}; // online-exam questions only
    std::shared_ptr<const online_exam::QuizPackageInfoModel> quizPackageInfo{}; // online-exam questions only

    // Field by field; the online-exam package by identity. States holding questions compare them.
    friend bool operator==(const TestItemEntity&, const TestItemEntity&) = default;
    friend QString zendorToText(const TestItemEntity& item)
    {
        return QStringLiteral("TestItemEntity(id: %1, questionText: %2)")
            .arg(item.id ? QString::number(*item.id) : QStringLiteral("null"),
                 item.questionText.value_or(QStringLiteral("null")));
    }
    friend std::size_t zendorHash(const TestItemEntity& item) { return std::hash<qint64>{}(item.id.value_or(0)); }
};

} // namespace zendor::question_bank
