/*
 * Builds the exam list page and connects it to its controller: user actions become controller
 * calls, and onState applies the few statuses that concern the search field and the banner. The
 * rows come from the controller's paging controller and do not pass through onState. Tapping a row
 * either opens the information sheet or says that the exam has ended, and the sheet's result goes
 * back to the controller.
 */
#include "features/online_exam/presentation/my_online_exam_list_page.h"

#include "core/app/navigation/core_routes.h"
#include "core/base/detached_task.h"

#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "features/online_exam/presentation/exam_list_widgets.h"
#include "features/online_exam/presentation/online_exam_info_sheet.h"
#include "features/online_exam/presentation/online_exam_texts.h"

namespace zendor::online_exam {
// The flag is left unnamed because it is not read; the clock and the parent take the defaults of
// the other constructor.
MyOnlineExamListPage::MyOnlineExamListPage(std::shared_ptr<MyOnlineExamListController> controller, std::optional<bool>,
                                           std::shared_ptr<AppUtil> appUtil,
                                           std::shared_ptr<AppPreferences> preferences)
    : MyOnlineExamListPage(std::move(controller), false, {std::move(appUtil), std::move(preferences)})
{
}

// The members must be set before the list is built, because buildSearch uses clock_ and
// buildBanner reads services_.
MyOnlineExamListPage::MyOnlineExamListPage(std::shared_ptr<MyOnlineExamListController> controller, bool embedded,
                                           Services services, WidgetClock& clock, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      embedded_(embedded),
      services_(std::move(services)),
      clock_(clock)
{
    setObjectName(QStringLiteral("myOnlineExamListPage"));
    PagedListPageOptions frame{.embedded = embedded_,
                               .leaveTo = routes::home,
                               .bodyMargins = {},
                               .holder = [this](QWidget* body) { return buildBanner(body); }};
    // An embedded page gets no search action, so search_ stays null there and has to be checked
    // before use.
    if (!embedded_) {
        frame.appBar.action = buildSearch();
        frame.title = online_exam_texts::myExamsTitle;
        frame.titleStyle = [](const AppTextStyles& s) { return s.px16; };
    }
    list_ = buildPagedListPage(*this, controller_->pagingController(),
                               examRows(controller_->pagingController(), controller_->examClock(),
                                        [this](const OnlineExam& exam) { openMyExam(exam); }),
                               withExamCards(std::move(frame)))
                .list;

    // Listening starts after the list is built, since onState uses banner_, and before the first
    // load, so that its loading state is not missed.
    controller_->listen(this, [this](const MyOnlineExamListState& state) { onState(state); });
    controller_->getMyOnlineExams();
    startDetached(controller_->readServerTime());
}

// The note over the list.
PagedListHolder MyOnlineExamListPage::buildBanner(QWidget* body)
{
    banner_ = new ProfileIncompleteBanner(*services_.preferences, body);
    // The list does not exist yet when the banner is made, so it is put inside the banner later,
    // through place.
    return {.widget = banner_, .place = [this](PagedListView& list) { banner_->setContent(&list); }};
}

QWidget* MyOnlineExamListPage::buildSearch()
{
    // An unset flag counts as hidden, so the first press asks for true and the next one for false.
    // The field itself changes only when the state comes back through onState.
    search_ = new ExamSearchActions(
        [this] { controller_->setSearchBarVisible(!controller_->state().toggleSearchBar.value_or(false)); }, clock_);
    connect(search_, &ExamSearchActions::queryChanged, this,
            [this](const std::optional<QString>& query) { controller_->getMyOnlineExams(true, query); });
    return search_;
}

void MyOnlineExamListPage::onState(const MyOnlineExamListState& state)
{
    // toggleSearchBar keeps its value in later states, so the status decides whether this emission
    // is about the search field.
    if (state.status == MyOnlineExamListStateStatus::toggleSearchBar && search_)
        search_->setFieldVisible(state.toggleSearchBar.value_or(false));
    if (state.status == MyOnlineExamListStateStatus::profileWidget)
        banner_->rebuild();
}

void MyOnlineExamListPage::openMyExam(const OnlineExam& exam)
{
    // A null exam gets the same message as one that has ended, and the check keeps the dereference
    // from running on it.
    if (!exam || !controller_->canOpenExam(*exam)) {
        services_.appUtil->showSnackBar(this, online_exam_texts::examEnded);
        return;
    }
    showOnlineExamInfoSheet(
        {.context = this,
         .exam = exam,
         .type = OnlineExamBottomSheetType::start,
         .onResult = [controller = controller_](const QVariant& result) { controller->onInfoSheetResult(result); },
         .myExams = controller_,
         .appUtil = services_.appUtil,
         .preferences = services_.preferences,
         .clock = &clock_});
}

} // namespace zendor::online_exam

#include "moc_my_online_exam_list_page.cpp"
