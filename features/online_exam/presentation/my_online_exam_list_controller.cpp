/*
 * Keeps the state behind the user's exam list and answers the calls of the page and the
 * information sheet by emitting new states. The rows live in paging_, not in the state: loader_
 * fetches pages through fetchPage and reports loaded or failed through its hooks. One status field
 * serves the list, the search bar, the countdown and the question load alike, so each emission
 * overwrites the status of the one before. Countdowns and canOpenExam measure against examClock_,
 * which readServerTime sets.
 */
#include "features/online_exam/presentation/my_online_exam_list_controller.h"

#include "core/app/controller_request.h"
#include "core/widget/paged_list/envelope_page.h"
#include "features/online_exam/online_exam_log.h"

#include <algorithm>

namespace zendor::online_exam {
// loader_ is built from paging_, and members are built in the order the class declares them, so
// paging_ must stay declared before loader_.
MyOnlineExamListController::MyOnlineExamListController(GetMyOnlineExamsUseCase& getMyOnlineExams,
                                                       GetOnlineExamTestsUseCase& getExamTests,
                                                       GetServerTimeUseCase& getServerTime, ExamClock& examClock,
                                                       WidgetClock& widgetClock)
    : Controller(MyOnlineExamListState{}),
      getMyOnlineExams_(getMyOnlineExams),
      getExamTests_(getExamTests),
      getServerTime_(getServerTime),
      examClock_(examClock),
      widgetClock_(widgetClock),
      loader_(
          paging_, [this](int page, std::optional<QString> query) { return fetchPage(page, std::move(query)); },
          {.pageLoaded = [this](const PageOfItems<OnlineExam>&) { emitStatus(MyOnlineExamListStateStatus::loaded); },
           .failed = [this](const DataFailed&) { emitStatus(MyOnlineExamListStateStatus::failed); }})
{
    // Closing ends the countdown, whose hooks emit on this holder, and disposes of paging_. Calls
    // that come later have to check isClosed() before they touch the list.
    connect(this, &StateHolderBase::closed, this, [this] {
        countdown_.reset();
        paging_.dispose();
    });
}

MyOnlineExamListController::~MyOnlineExamListController() = default;

void MyOnlineExamListController::emitStatus(MyOnlineExamListStateStatus status)
{
    emitState(state().withChanges(model::change(&MyOnlineExamListState::status, status)));
}

// Status and text go out in one emission, so a listener never sees timeIsUp beside the last tick's
// text. Passing nullopt clears the text.
void MyOnlineExamListController::emitRemainingTime(MyOnlineExamListStateStatus status, std::optional<QString> text)
{
    emitState(state().withChanges(model::change(&MyOnlineExamListState::status, status),
                                  model::change(&MyOnlineExamListState::remainingTime, std::move(text))));
}

void MyOnlineExamListController::getMyOnlineExams(bool refresh, std::optional<QString> query, int page)
{
    // The closed handler has already disposed of paging_, so a late call, such as a search query,
    // must not start a load.
    if (isClosed())
        return;
    loader_.load(refresh, std::move(query), page);
}

// Runs under the loader, one page at a time.
GuardedTask<PageOfItems<OnlineExam>> MyOnlineExamListController::fetchPage(int page, std::optional<QString> query)
{
    emitStatus(MyOnlineExamListStateStatus::loading);
    // params is a local of the coroutine and so outlives the co_await below. A failure is not
    // handled here; it reaches listeners through the loader's failed hook.
    const MyOnlineExamListParams params{page, std::move(query)};
    auto request = getMyOnlineExams_.call(params);
    const auto answer = co_await std::move(request);
    co_return pageOf(answer.data());
}

void MyOnlineExamListController::setSearchBarVisible(bool visible)
{
    emitState(
        state().withChanges(model::change(&MyOnlineExamListState::status, MyOnlineExamListStateStatus::toggleSearchBar),
                            model::change(&MyOnlineExamListState::toggleSearchBar, std::optional<bool>(visible))));
}

void MyOnlineExamListController::startCountdown(const std::optional<QString>& targetTime)
{
    // Taken before the assignment, because countdown_ is set afterwards in either case.
    const bool replacing = countdown_ != nullptr;
    countdown_ = std::make_unique<ExamCountdown>(
        examClock_, widgetClock_, targetTime,
        ExamCountdown::Hooks{
            .tick =
                [this](const QString& text) { emitRemainingTime(MyOnlineExamListStateStatus::remainingTime, text); },
            .timeIsUp =
                [this] {
                    countdown_.reset();
                    emitRemainingTime(MyOnlineExamListStateStatus::timeIsUp, std::nullopt);
                }});
    // A replaced countdown leaves its own text in the state, so the new one's time left is emitted
    // at once instead of waiting for a tick. A first start emits nothing here.
    if (replacing)
        emitRemainingTime(MyOnlineExamListStateStatus::remainingTime, countdownText(countdown_->timeLeft()));
}

void MyOnlineExamListController::resetCountdown()
{
    emitRemainingTime(MyOnlineExamListStateStatus::initial, std::nullopt);
    countdown_.reset();
}

void MyOnlineExamListController::removeExam(qint64 examId)
{
    // Works on a copy of the rows and hands it back whole. When no page has loaded yet, the list
    // stays unset, since an empty list would read as a loaded one without exams.
    std::vector<OnlineExam> rows = paging_.itemList().value_or(std::vector<OnlineExam>{});
    std::erase_if(rows, [examId](const OnlineExam& exam) { return exam && exam->id == examId; });
    if (paging_.hasItemList())
        paging_.setItemList(std::move(rows));
    // The status is usually loaded already; going through initial first makes the second emission
    // a real change of state. refreshProfileBanner does the same for profileWidget.
    emitStatus(MyOnlineExamListStateStatus::initial);
    emitStatus(MyOnlineExamListStateStatus::loaded);
}

void MyOnlineExamListController::refreshProfileBanner()
{
    emitStatus(MyOnlineExamListStateStatus::initial);
    emitStatus(MyOnlineExamListStateStatus::profileWidget);
}

void MyOnlineExamListController::onInfoSheetResult(const QVariant& result)
{
    // Booleans must be taken first: QVariant converts true to the number 1, so the code below
    // would remove the exam with id 1. False ends here with no effect.
    if (result.typeId() == QMetaType::Bool) {
        if (result.toBool())
            refreshProfileBanner();
        return;
    }
    bool isNumber = false;
    const qint64 examId = result.toLongLong(&isNumber);
    // An invalid, null or non-numeric result is ignored. Text that reads as a number passes, so
    // "42" removes exam 42.
    if (result.isValid() && !result.isNull() && isNumber)
        removeExam(examId);
}

bool MyOnlineExamListController::canOpenExam(const OnlineExamListDataEntity& exam) const
{
    return !hasExamEnded(exam.endTime, examClock_.now());
}

GuardedTask<void> MyOnlineExamListController::loadExamTests(qint64 examId)
{
    // The status alone cannot show that a load is running, since a countdown tick replaces
    // loadingTests with remainingTime. testsLoading_ is handed over as well for that reason.
    auto request = statusRequest(
        *this, {.skip = state().status == MyOnlineExamListStateStatus::loadingTests, .running = &testsLoading_},
        [this, examId] {
            emitState(state().withChanges(
                model::change(&MyOnlineExamListState::status, MyOnlineExamListStateStatus::loadingTests),
                model::change(&MyOnlineExamListState::testsExamId, std::optional(examId))));
        },
        [this, params = MyOnlineExamTestListParams{examId}] { return getExamTests_.call(params); },
        [this, examId](const auto& answer) {
            // Stays nullopt when the answer carries no data, which keeps that case apart from an
            // exam with an empty question list.
            std::optional<std::vector<question_bank::TestItemEntity>> items;
            if (const auto& list = answer.data().data)
                items = list->items;
            emitState(state().withChanges(
                model::change(&MyOnlineExamListState::status, MyOnlineExamListStateStatus::loadedTests),
                model::change(&MyOnlineExamListState::testItems, std::move(items)),
                model::change(&MyOnlineExamListState::testsFailure, std::optional<DataFailed>()),
                model::change(&MyOnlineExamListState::testsExamId, std::optional(examId))));
        },
        [this, examId](const DataFailed& failure) {
            // testItems is not touched here and keeps what the last successful load stored, so
            // readers must go by failedTests and testsExamId.
            emitState(state().withChanges(
                model::change(&MyOnlineExamListState::status, MyOnlineExamListStateStatus::failedTests),
                model::change(&MyOnlineExamListState::testsFailure, std::optional(failure)),
                model::change(&MyOnlineExamListState::testsExamId, std::optional(examId))));
        });
    co_await std::move(request);
}

GuardedTask<void> MyOnlineExamListController::readServerTime()
{
    // Emits no state for any outcome: the reading only moves examClock_, and both ways of getting
    // no time end in a log line.
    auto request = statusRequest(
        *this, {}, [] {}, [this] { return getServerTime_.call(); },
        [this](const auto& answer) {
            if (const std::optional<QDateTime> serverNow = answer.data().data)
                examClock_.setServerTime(*serverNow);
            else
                qCWarning(lcOnlineExam) << "The server's time cannot be read";
        },
        [](const DataFailed& failure) {
            qCWarning(lcOnlineExam) << "The server's time could not be read:" << failure.what();
        });
    co_await std::move(request);
}

} // namespace zendor::online_exam

#include "moc_my_online_exam_list_controller.cpp"
