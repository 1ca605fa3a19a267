#pragma once

#include "features/offline_exam/api/data/offline_exam_records.h"
#include "features/offline_exam/api/presentation/offline_exam_page_services.h"
#include "features/offline_exam/presentation/offline_exam_start_controller.h"
#include "features/question_bank/api/presentation/question_player.h"

#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;

namespace zendor {
class DialogRoute;
class TextLabel;
} // namespace zendor

namespace zendor::offline_exam {

class ExamClockPill;

// "/offlineExamStartPage" [record]: the exam one question per page against its clock. Ending
// it (or running out of time) scores the record once and replaces this page with its result.
class OfflineExamStartPage : public QWidget {
    Q_OBJECT
public:
    inline static const QString kEndExamText = QStringLiteral("پایان آزمون");
    inline static const QString kContinueText = QStringLiteral("ادامه");
    inline static const QString kCancelExamText = QStringLiteral("لغو آزمون");
    inline static const QString kUnderstoodText = QStringLiteral("متوجه شدم");

    OfflineExamStartPage(std::shared_ptr<OfflineExamStartController> controller,
                         std::optional<OfflineExamResultPtr> result, OfflineExamPageServices services);
    ~OfflineExamStartPage() override;

    question_bank::QuestionPager* pager() const { return player_->pager(); }
    ExamClockPill* clock() const { return clock_; }
    TextLabel* title() const { return title_; }
    QAbstractButton* endButton() const { return endButton_; }
    question_bank::QuestionNavigationBar* navigationBar() const { return player_->navigationBar(); }
    question_bank::JumpToQuestionDialog& jumpDialog() const { return player_->jumpDialog(); }
    bool finished() const { return finished_; }

    void openEndDialog();
    void openCancelDialog();

private:
    void syncClock(const OfflineExamStartState& state);
    void syncQuestions(const OfflineExamStartState& state);
    void syncTitleAndBar(const OfflineExamStartState& state);
    void openTimeUpDialog();
    void chooseOption(int pageIndex, qint64 option);
    void finish();
    void cancel();

    std::shared_ptr<OfflineExamStartController> controller_;
    OfflineExamResultPtr result_;
    OfflineExamPageServices services_;
    // The state the pages show (the controller's may be newer until its signal arrives).
    OfflineExamStartState shown_;
    TextLabel* title_ = nullptr;
    QAbstractButton* endButton_ = nullptr;
    ExamClockPill* clock_ = nullptr;
    question_bank::QuestionPlayer* player_ = nullptr;
    bool finished_ = false;
};

// The app-bar title of the question at index: "course - package" of the first exam item with
// its id; empty when none matches.
QString examQuestionTitle(const OfflineExamResultModel* result, const OfflineExamStartState& state);

} // namespace zendor::offline_exam
