#pragma once

#include "features/offline_exam/api/presentation/offline_exam_page_services.h"
#include "features/online_exam/domain/online_exam_entities.h"
#include "features/online_exam/presentation/online_exam_start_controller.h"
#include "features/question_bank/api/presentation/question_player.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QStackedWidget;

namespace zendor {
class DialogRoute;
class SubmitButton;
class TextLabel;
class WidgetTimer;
} // namespace zendor

namespace zendor::offline_exam {
class ExamClockPill;
} // namespace zendor::offline_exam

namespace zendor::online_exam {

class ApplicationLifecycle;
enum class LifecycleChange;

// "/onlineExamStartPage" [questions, exam]: the exam one question per page against the
// server's clock. It is left only by finishing, which closes it with the exam's id.
class OnlineExamStartPage : public QWidget {
    Q_OBJECT
public:
    inline static const QString kAnswerSheetText = QStringLiteral("پاسخنامه");
    inline static const QString kEndExamText = QStringLiteral("پایان آزمون");
    inline static const QString kContinueText = QStringLiteral("ادامه");
    inline static const QString kUnderstoodText = QStringLiteral("متوجه شدم");
    inline static const QString kResendText = QStringLiteral("ارسال مجدد");
    inline static const QString kSendingToast = QStringLiteral("در حال ارسال نتیجه آزمون...");
    inline static const QString kSendFailedToast =
        QStringLiteral("خطایی در ارسال پاسخ ها پیش آمده است لطفا مجدد امتحان کنید");
    inline static const QString kExamClosedMessage =
        QStringLiteral("این آزمون پیش از رسیدن پاسخ‌های شما بسته شد "
                       "و پاسخ‌ها دیگر پذیرفته نمی‌شوند.");
    inline static const QString kSaveFailedMessage = QStringLiteral("ذخیره پاسخ ها روی دستگاه با خطا مواجه شد");
    static constexpr std::chrono::milliseconds kSettingsRedrawDelay{500};

    OnlineExamStartPage(std::shared_ptr<OnlineExamStartController> controller,
                        std::optional<std::vector<question_bank::TestItemEntity>> questions,
                        std::optional<OnlineExam> exam, offline_exam::OfflineExamPageServices services);
    ~OnlineExamStartPage() override;

    question_bank::QuestionPager* pager() const { return player_->pager(); }
    TextLabel* title() const { return title_; }
    offline_exam::ExamClockPill* clock() const { return clock_; }
    QStackedWidget* timerArea() const { return timerArea_; }
    question_bank::QuestionNavigationBar* navigationBar() const { return player_->navigationBar(); }
    bool finished() const { return finished_; }

    // Time up opens the dialog that cannot be dismissed and sends at once.
    void showEndDialog(bool timeIsUp);
    void openAnswerGrid();
    void openInfo();
    void openSettings();
    void onLifecycle(LifecycleChange change);
    // Removes the kept answers, clears the open flag and closes every dialog and then the page.
    void finishExam();

private:
    // The server says the exam is closed: told, the kept answers deleted, the page left.
    void leaveClosedExam();
    struct EndDialog {
        QPointer<DialogRoute> route;
        QPointer<SubmitButton> button;
        bool timeIsUp = false;
        QString progress = QStringLiteral("initial");
    };

    void syncTimer(const OnlineExamStartState& state);
    void syncQuestions(const OnlineExamStartState& state);
    void syncTitleAndBar(const OnlineExamStartState& state);
    void onSubmitState(const OnlineExamStartState& state);
    void pressSubmit(EndDialog& dialog);
    void redrawSubmitButtons(bool loading);
    void startSubmission();
    void chooseOption(int pageIndex, qint64 option);
    std::optional<qint64> examId() const;
    std::optional<QString> examEndTime() const;
    void reloadServerTime();

    std::shared_ptr<OnlineExamStartController> controller_;
    std::optional<std::vector<question_bank::TestItemEntity>> questions_;
    OnlineExam exam_;
    offline_exam::OfflineExamPageServices services_;
    // The answers the pages show (the controller's may be newer until its signal arrives).
    model::ImmutableMap<qint64, qint64> shownAnswers_;
    std::unique_ptr<WidgetTimer> restoreTimer_;
    std::unique_ptr<WidgetTimer> redrawTimer_;
    ApplicationLifecycle* lifecycle_ = nullptr;
    TextLabel* title_ = nullptr;
    QStackedWidget* timerArea_ = nullptr;
    offline_exam::ExamClockPill* clock_ = nullptr;
    question_bank::QuestionPlayer* player_ = nullptr;
    std::vector<std::unique_ptr<EndDialog>> endDialogs_;
    bool timeUpShown_ = false;
    bool finished_ = false;
};

// The app-bar title: "lesson (ضریب c)" of the question at index; empty without one.
QString onlineExamQuestionTitle(const std::optional<std::vector<question_bank::TestItemEntity>>& questions, int index);

} // namespace zendor::online_exam
