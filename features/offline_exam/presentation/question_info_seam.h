#pragma once

#include "features/question_bank/domain/test_item_entity.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zendor {

// What the answer sheet hands to the question-info dialog for one of its rows.
struct QuestionInfoRequest {
    QString title; // "major - course - package"
    std::optional<TestItemEntity> question;
    std::optional<qint64> answer;
    int number = 1;
};

using QuestionInfoOpener = std::function<void(QWidget* context, const QuestionInfoRequest& request)>;

// Until the shared question-info dialog is in place: an info dialog with the title and the
// question's text. The answer sheet takes any opener, so the real dialog replaces this one.
void openQuestionInfoStandIn(QWidget* context, const QuestionInfoRequest& request);

} // namespace zendor
