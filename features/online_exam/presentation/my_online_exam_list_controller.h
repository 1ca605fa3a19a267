#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/base/widget_clock.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/domain/online_exam_use_cases.h"
#include "features/online_exam/presentation/exam_countdown.h"
#include "features/online_exam/presentation/my_online_exam_list_state.h"

#include <QVariant>

#include <memory>

namespace zendor::online_exam {

// The user's exams, the countdown the exam's information sheet shows (it runs on after the
// sheet closes, until it ends, is replaced or the holder closes) and the banner refresh.
class MyOnlineExamListController : public Controller<MyOnlineExamListState> {
    Q_OBJECT
public:
    MyOnlineExamListController(GetMyOnlineExamsUseCase& getMyOnlineExams, GetOnlineExamTestsUseCase& getExamTests,
                               GetServerTimeUseCase& getServerTime, ExamClock& examClock,
                               WidgetClock& widgetClock = WidgetClock::system());
    ~MyOnlineExamListController() override;

    // Page 1 with refresh drops the rows first; a load asked for during another runs after it.
    void getMyOnlineExams(bool refresh = false, std::optional<QString> query = std::nullopt, int page = 1);
    void setSearchBarVisible(bool visible);
    void startCountdown(const std::optional<QString>& targetTime);
    void resetCountdown();
    void removeExam(qint64 examId);
    void refreshProfileBanner();
    // An exam id removes its row; true (a display name was saved) rebuilds the banner.
    void onInfoSheetResult(const QVariant& result);
    // False once the exam's end has passed on the exam clock, or when it has none.
    [[nodiscard]] bool canOpenExam(const OnlineExamListDataEntity& exam) const;
    // The exam's questions: loadingTests, then loadedTests with them or failedTests.
    GuardedTask<void> loadExamTests(qint64 examId);
    // Sets the exam clock from the server's time, so the start rules and countdowns measure what
    // the server will; a failed reading is logged and leaves the clock as it was.
    GuardedTask<void> readServerTime();

    PagingController<OnlineExam>& pagingController() { return paging_; }
    [[nodiscard]] const ExamClock& examClock() const { return examClock_; }
    [[nodiscard]] bool countdownRunning() const { return countdown_ && countdown_->isRunning(); }

private:
    GuardedTask<PageOfItems<OnlineExam>> fetchPage(int page, std::optional<QString> query);
    void emitStatus(MyOnlineExamListStateStatus status);
    void emitRemainingTime(MyOnlineExamListStateStatus status, std::optional<QString> text);

    GetMyOnlineExamsUseCase& getMyOnlineExams_;
    GetOnlineExamTestsUseCase& getExamTests_;
    GetServerTimeUseCase& getServerTime_;
    bool testsLoading_ = false;
    ExamClock& examClock_;
    WidgetClock& widgetClock_;
    PagingController<OnlineExam> paging_;
    PagedListLoader<OnlineExam> loader_;
    std::unique_ptr<ExamCountdown> countdown_;
};

} // namespace zendor::online_exam
