#pragma once

#include "features/offline_exam/api/data/offline_exam_records.h"
#include "features/question_bank/api/presentation/question_info_request.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace zendor::offline_exam {

class AnswerSheetRow;

using CourseHeaders = std::vector<std::optional<QString>>;

// "/offlineExamAnswerSheetPage" [result, courseHeaders]: every question with the user's choice
// and the correct answer; a row opens the question's info.
class OfflineExamAnswerSheetPage : public QWidget {
    Q_OBJECT
public:
    OfflineExamAnswerSheetPage(
        std::optional<OfflineExamResultPtr> result, std::optional<CourseHeaders> courseHeaders,
        question_bank::QuestionInfoOpener openQuestionInfo = question_bank::openQuestionInfoDialog);

    const std::vector<AnswerSheetRow*>& rows() const { return rows_; }
    question_bank::QuestionInfoDialog requestFor(int index);

private:
    OfflineExamResultPtr result_;
    question_bank::QuestionInfoOpener openQuestionInfo_;
    std::vector<AnswerSheetRow*> rows_;
};

// The answer chosen for the exam item, by its question's id.
std::optional<qint64> chosenAnswer(const OfflineExamResultModel& result, const OfflineExamItemModel* item);

} // namespace zendor::offline_exam
