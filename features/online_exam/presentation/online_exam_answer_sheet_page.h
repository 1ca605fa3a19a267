#pragma once

#include "features/online_exam/api/presentation/online_exam_answer_sheet_controller.h"
#include "features/online_exam/presentation/online_exam_result_texts.h"
#include "features/question_bank/api/presentation/question_info_request.h"

#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;

namespace zendor {
class AppUtil;
class PagedListView;
struct PagedListHolder;
} // namespace zendor

namespace zendor::online_exam {

// "/onlineExamAnswerSheetPage" [exam id, lesson headers]: the exam's questions page by page,
// each with the user's choice and the correct answer; the headings show once every question
// is in. The whole body waits only for the first page, so a later page keeps the scroll place.
class OnlineExamAnswerSheetPage : public QWidget {
    Q_OBJECT
public:
    OnlineExamAnswerSheetPage(
        std::shared_ptr<OnlineExamAnswerSheetController> controller, qint64 examId,
        std::optional<LessonHeaders> headers, std::shared_ptr<AppUtil> appUtil,
        question_bank::QuestionInfoOpener openQuestionInfo = question_bank::openQuestionInfoDialog);

    [[nodiscard]] PagedListView* list() const { return list_; }
    [[nodiscard]] bool showsLoading() const;
    // The heading of row `index` now: its header entry while the list holds every question.
    [[nodiscard]] std::optional<QString> headingOf(qsizetype index) const;
    [[nodiscard]] OnlineExamAnswerSheetController& controller() const { return *controller_; }

    // What the question-info dialog gets for row `index` once its question is in.
    [[nodiscard]] question_bank::QuestionInfoDialog requestFor(int index);

private:
    PagedListHolder buildSheetStack(QWidget* body);
    void onState(const OnlineExamAnswerSheetState& state);
    void openQuestionInfo(int index);

    std::shared_ptr<OnlineExamAnswerSheetController> controller_;
    qint64 examId_;
    std::optional<LessonHeaders> headers_;
    question_bank::QuestionInfoOpener openQuestionInfo_;
    std::shared_ptr<AppUtil> appUtil_;
    QStackedLayout* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    PagedListView* list_ = nullptr;
};

} // namespace zendor::online_exam
