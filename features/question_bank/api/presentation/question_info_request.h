#pragma once

#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zendor::question_bank {

// What an answer sheet hands the question-info dialog for one of its rows.
struct QuestionInfoDialog {
    // The answer sheet page; later sheets and messages are shown on it.
    QPointer<QWidget> context;
    // Where the question comes from.
    QString title;
    std::optional<TestItemEntity> item;
    // The 1-based option the user chose; none when unanswered.
    std::optional<qint64> chosenAnswer;
    // The question's 1-based number in the exam.
    int number = 1;
    // Null: the locator of the context's route.
    ServiceLocator* locator = nullptr;
    WidgetClock* clock = &WidgetClock::system();
};

// How an answer sheet opens the dialog; tests give their own.
using QuestionInfoOpener = std::function<void(QuestionInfoDialog dialog)>;

// The opener the application registers. The dialog offers the question's package to buy or
// to open, so the catalogue provides it; the exams' answer sheets only ask for it here.
struct QuestionInfoDialogs {
    QuestionInfoOpener open;
};

// Opens the dialog through the opener registered in the dialog's locator, without waiting for it.
void openQuestionInfoDialog(QuestionInfoDialog dialog);

} // namespace zendor::question_bank
