/*
 * Builds the page that lists the user's exam results, either with an app bar and search or as a
 * bare list. The controller's paging object feeds the cards, typed queries go back to the
 * controller as refreshes, and state changes only drive the search field. Pressing a card looks up
 * its row and opens the result route. The listener is attached before the first load is started.
 */
#include "features/online_exam/presentation/online_exam_result_list_page.h"

#include "core/app/navigation/app_navigator.h"

#include "core/widget/paged_list/paged_list_page.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/presentation/exam_list_widgets.h"
#include "features/online_exam/presentation/online_exam_list_item.h"
#include "features/online_exam/presentation/online_exam_result_texts.h"

namespace zendor::online_exam {

namespace {

// Both isPurchased and the texts go straight to the card: a result row has no purchase mark to
// give, so that field is none.
OnlineExamCardData resultCardData(const OnlineExamResultListDataEntity& row)
{
    return {.title = row.title,
            .owner = row.provider,
            .startTime = row.startTime,
            .endTime = row.endTime,
            .examType = row.examType,
            .isPurchased = std::nullopt,
            .isEntered = row.isEntered};
}

} // namespace

// The clock is dereferenced at once, so it must not be null. Passing it on as a reference is also
// what selects the other constructor, with the system widget clock and no parent.
OnlineExamResultListPage::OnlineExamResultListPage(std::shared_ptr<OnlineExamResultListController> controller,
                                                   std::optional<bool>, std::shared_ptr<ExamClock> examClock)
    : OnlineExamResultListPage(std::move(controller), false, *examClock)
{
}

OnlineExamResultListPage::OnlineExamResultListPage(std::shared_ptr<OnlineExamResultListController> controller,
                                                   bool embedded, const ExamClock& examClock, WidgetClock& clock,
                                                   QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), embedded_(embedded)
{
    setObjectName(QStringLiteral("onlineExamResultListPage"));
    PagedListPageOptions frame{.embedded = embedded_, .bodyMargins = {}};
    // The search widget is made only here, so search_ stays null in an embedded page and users of
    // it must check.
    if (!embedded_) {
        frame.appBar.action = buildSearch(clock);
        frame.title = online_exam_result_texts::resultListTitle;
        frame.titleStyle = [](const AppTextStyles& s) { return s.px16; };
    }
    auto& paging = controller_->pagingController();
    // The row callbacks take an index and read the paging object when they are called, so they
    // follow the rows through refreshes. They hold a reference into the controller, which
    // controller_ shares ownership of.
    list_ =
        buildPagedListPage(*this, paging,
                           examCardRows(
                               examClock, [&paging](qsizetype index) { return resultCardData(paging.itemAt(index)); },
                               [this](qsizetype index) { openResult(index); }),
                           withExamCards(std::move(frame)))
            .list;

    // Listening comes first so that no status of the first load is missed.
    controller_->listen(this, [this](const OnlineExamResultListState& state) { onState(state); });
    controller_->getOnlineExamResults();
}

QWidget* OnlineExamResultListPage::buildSearch(WidgetClock& clock)
{
    // The button only asks the controller for the opposite of the current flag; the field itself
    // moves when the new state arrives in onState. A flag of none counts as false, so the first
    // press shows the field.
    search_ = new ExamSearchActions(
        [this] { controller_->setSearchBarVisible(!controller_->state().toggleSearchBar.value_or(false)); }, clock);
    // The page argument is left at its default, so a new query starts again from page 1.
    connect(search_, &ExamSearchActions::queryChanged, this,
            [this](const std::optional<QString>& query) { controller_->getOnlineExamResults(true, query); });
    return search_;
}

void OnlineExamResultListPage::onState(const OnlineExamResultListState& state)
{
    // Other statuses, such as loading, carry the flag along unchanged and must not touch the
    // field.
    if (state.status == OnlineExamResultListStateStatus::toggleSearchBar && search_)
        search_->setFieldVisible(state.toggleSearchBar.value_or(false));
}

void OnlineExamResultListPage::openResult(qsizetype index)
{
    // A row without an id, or a page outside a navigator, makes the press do nothing.
    const std::optional<qint64> examId = controller_->pagingController().itemAt(index).id;
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator || !examId)
        return;
    // The id goes out as a plain qint64, not as an optional: std::any gives a value back only as
    // the exact type it holds.
    navigator->pushNamed(routes::onlineExamResult, std::any(*examId));
}

} // namespace zendor::online_exam

#include "moc_online_exam_result_list_page.cpp"
