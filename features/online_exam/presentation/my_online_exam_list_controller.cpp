#include "features/online_exam/presentation/my_online_exam_list_controller.h"

#include <algorithm>

namespace zendor::online_exam {
MyOnlineExamListController::MyOnlineExamListController(GetMyOnlineExamsUseCase& getMyOnlineExams,
                                                       GetOnlineExamTestsUseCase& getExamTests, ExamClock& examClock,
                                                       WidgetClock& widgetClock)
    : Controller(MyOnlineExamListState{}),
      getMyOnlineExams_(getMyOnlineExams),
      getExamTests_(getExamTests),
      examClock_(examClock),
      widgetClock_(widgetClock),
      loader_(
          paging_, [this](int page, std::optional<QString> query) { return fetchPage(page, std::move(query)); },
          {.pageLoaded = [this](const PageOfItems<OnlineExam>&) { emitStatus(MyOnlineExamListStateStatus::loaded); },
           .failed = [this](const DataFailed&) { emitStatus(MyOnlineExamListStateStatus::failed); }})
{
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

void MyOnlineExamListController::emitRemainingTime(MyOnlineExamListStateStatus status, std::optional<QString> text)
{
    emitState(state().withChanges(model::change(&MyOnlineExamListState::status, status),
                                  model::change(&MyOnlineExamListState::remainingTime, std::move(text))));
}

void MyOnlineExamListController::getMyOnlineExams(bool refresh, std::optional<QString> query, int page)
{
    if (isClosed())
        return;
    if (refresh || page == PagingControllerBase::firstPageKey)
        loader_.search(std::move(query));
    else
        loader_.loadPage(page);
}

// Runs under the loader, one page at a time.
GuardedTask<PageOfItems<OnlineExam>> MyOnlineExamListController::fetchPage(int page, std::optional<QString> query)
{
    emitStatus(MyOnlineExamListStateStatus::loading);
    const MyOnlineExamListParams params{page, std::move(query)};
    auto request = getMyOnlineExams_.call(params);
    const auto answer = co_await std::move(request);
    PageOfItems<OnlineExam> result;
    if (const auto& list = answer.data().data; list && list->data)
        result.items = *list->data;
    result.pagination = answer.data().pagination();
    co_return result;
}

void MyOnlineExamListController::setSearchBarVisible(bool visible)
{
    emitState(
        state().withChanges(model::change(&MyOnlineExamListState::status, MyOnlineExamListStateStatus::toggleSearchBar),
                            model::change(&MyOnlineExamListState::toggleSearchBar, std::optional<bool>(visible))));
}

void MyOnlineExamListController::startCountdown(const std::optional<QString>& targetTime)
{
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
    std::vector<OnlineExam> rows = paging_.itemList().value_or(std::vector<OnlineExam>{});
    std::erase_if(rows, [examId](const OnlineExam& exam) { return exam && exam->id == examId; });
    if (paging_.hasItemList())
        paging_.setItemList(std::move(rows));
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
    if (result.typeId() == QMetaType::Bool) {
        if (result.toBool())
            refreshProfileBanner();
        return;
    }
    bool isNumber = false;
    const qint64 examId = result.toLongLong(&isNumber);
    if (result.isValid() && !result.isNull() && isNumber)
        removeExam(examId);
}

bool MyOnlineExamListController::canOpenExam(const OnlineExamListDataEntity& exam) const
{
    return !hasExamEnded(exam.endTime, examClock_.now());
}

GuardedTask<void> MyOnlineExamListController::loadExamTests(qint64 examId)
{
    if (state().status == MyOnlineExamListStateStatus::loadingTests || testsLoading_)
        co_return;
    testsLoading_ = true;
    emitState(
        state().withChanges(model::change(&MyOnlineExamListState::status, MyOnlineExamListStateStatus::loadingTests),
                            model::change(&MyOnlineExamListState::testsExamId, std::optional(examId))));
    try {
        const MyOnlineExamTestListParams params{examId};
        auto request = getExamTests_.call(params);
        const auto answer = co_await std::move(request);
        testsLoading_ = false;
        std::optional<std::vector<TestItemEntity>> items;
        if (const auto& list = answer.data().data)
            items = list->items;
        emitState(
            state().withChanges(model::change(&MyOnlineExamListState::status, MyOnlineExamListStateStatus::loadedTests),
                                model::change(&MyOnlineExamListState::testItems, std::move(items)),
                                model::change(&MyOnlineExamListState::testsFailure, std::optional<DataFailed>()),
                                model::change(&MyOnlineExamListState::testsExamId, std::optional(examId))));
    } catch (const DataFailed& failure) {
        testsLoading_ = false;
        emitState(
            state().withChanges(model::change(&MyOnlineExamListState::status, MyOnlineExamListStateStatus::failedTests),
                                model::change(&MyOnlineExamListState::testsFailure, std::optional(failure)),
                                model::change(&MyOnlineExamListState::testsExamId, std::optional(examId))));
    }
}

} // namespace zendor::online_exam

#include "moc_my_online_exam_list_controller.cpp"
