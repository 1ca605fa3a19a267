/*
 * Shows the answer sheet of one finished exam as a paged list under a fixed header, with a
 * full-size loading view in front during the first load. The controller's states choose between
 * the two views in onState. A tapped row starts the load of its answer's detail; when the row
 * signals that it has arrived, the page gathers the detail, the user's answer and the number into
 * a request and passes it to the opener it was given.
 */
#include "features/online_exam/presentation/online_exam_answer_sheet_page.h"

#include "core/base/detached_task.h"
#include "core/widget/app_util.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/api/presentation/answer_sheet_row.h"
#include "features/online_exam/presentation/online_exam_answer_sheet_row.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace zendor::online_exam {

namespace {

// Used at the sides and the top; the bottom has no margin, so the list runs to the edge.
constexpr int kAnswerListMargin = 10;

} // namespace

OnlineExamAnswerSheetPage::OnlineExamAnswerSheetPage(std::shared_ptr<OnlineExamAnswerSheetController> controller,
                                                     qint64 examId, std::optional<LessonHeaders> headers,
                                                     std::shared_ptr<AppUtil> appUtil,
                                                     question_bank::QuestionInfoOpener openQuestionInfo)
    : controller_(std::move(controller)),
      examId_(examId),
      headers_(std::move(headers)),
      openQuestionInfo_(std::move(openQuestionInfo)),
      appUtil_(std::move(appUtil))
{
    // From here on the order matters: building the list also creates stack_, which onState needs,
    // and listening has to begin before getAnswerSheet so that the first loading state is seen.
    setObjectName(QStringLiteral("onlineExamAnswerSheetPage"));
    auto& paging = controller_->pagingController();
    list_ = buildPagedListPage(*this, paging,
                               [this, &paging](qsizetype index, QWidget* parent) -> QWidget* {
                                   // paging is captured by reference and belongs to the
                                   // controller, which the page holds through a shared pointer.
                                   // The heading is passed as a function, so it is worked out when
                                   // the row asks and not when the page is built.
                                   auto* row = new OnlineExamAnswerSheetRow(
                                       *controller_, static_cast<int>(index), paging.itemAt(index),
                                       [this](qsizetype i) { return headingOf(i); },
                                       [this](qint64 questionId, int i) {
                                           startDetached(controller_->getAnswerDetail(questionId, i));
                                       },
                                       parent);
                                   // The signal carries the row's index, which openQuestionInfo
                                   // uses to find the user's answer again.
                                   connect(row, &OnlineExamAnswerSheetRow::answerDetailLoaded, this,
                                           &OnlineExamAnswerSheetPage::openQuestionInfo);
                                   return row;
                               },
                               {.title = online_exam_result_texts::answerSheetTitle,
                                .titleStyle = [](const AppTextStyles& s) { return s.px15; },
                                .bodyMargins = {},
                                .holder = [this](QWidget* body) { return buildSheetStack(body); }})
                .list;

    controller_->listen(this, [this](const OnlineExamAnswerSheetState& state) { onState(state); });
    controller_->getAnswerSheet(examId_);
}

// The whole body waits while the first page loads; then the header over the list.
PagedListHolder OnlineExamAnswerSheetPage::buildSheetStack(QWidget* body)
{
    auto* holder = new QWidget(body);
    stack_ = new QStackedLayout(holder);
    loading_ = new QWidget(holder);
    auto* loadingLayout = new QVBoxLayout(loading_);
    loadingLayout->addWidget(new LoadingIndicator(std::nullopt, std::nullopt, loading_), 0, Qt::AlignCenter);
    // Added first, so it has index 0 and is the view shown at the start. onState relies on this
    // order.
    stack_->addWidget(loading_);

    auto* sheet = new QWidget(holder);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(kAnswerListMargin, kAnswerListMargin, kAnswerListMargin, Spacing::none);
    column->setSpacing(Spacing::px4);
    column->addWidget(offline_exam::answerSheetHeader(sheet));
    // The list is handed over later, so the sheet joins the stack only then, as index 1. The
    // header was added to the column before it and therefore stays above the list and does not
    // scroll with it.
    return {.widget = holder, .place = [this, column, sheet](PagedListView& list) {
                column->addWidget(&list, 1);
                stack_->addWidget(sheet);
            }};
}

bool OnlineExamAnswerSheetPage::showsLoading() const
{
    return stack_->currentWidget() == loading_;
}

std::optional<QString> OnlineExamAnswerSheetPage::headingOf(qsizetype index) const
{
    // Headings are matched by position and need exactly one entry per loaded row. With 30 headings
    // and 20 rows loaded so far none is shown; they appear once the count reaches 30.
    const qsizetype rows = controller_->pagingController().itemCount();
    if (!headers_ || static_cast<qsizetype>(headers_->size()) != rows || index >= rows)
        return std::nullopt;
    return headers_->at(static_cast<std::size_t>(index));
}

question_bank::QuestionInfoDialog OnlineExamAnswerSheetPage::requestFor(int index)
{
    const OnlineExamAnswerSheetState& state = controller_->state();
    const auto& rows = controller_->pagingController();
    // The row is looked up again by index, and an index past the loaded rows gives no answer
    // instead of a read out of range.
    const std::optional<qint64> answer =
        index < rows.itemCount() ? rows.itemAt(index).userAnswer : std::optional<qint64>();
    // The detail comes from the state as it is now; without one the title is empty. The number
    // counts from 1, so index 4 is question 5.
    return {.context = this,
            .title = state.answerDetail ? answerDetailTitle(*state.answerDetail) : QString(),
            .item = state.answerDetail,
            .chosenAnswer = answer,
            .number = index + 1};
}

void OnlineExamAnswerSheetPage::openQuestionInfo(int index)
{
    // The opener is optional; without it a loaded detail opens nothing.
    if (openQuestionInfo_)
        openQuestionInfo_(requestFor(index));
}

// Only the first page waits with the whole body: a later one has the list's own progress row.
void OnlineExamAnswerSheetPage::onState(const OnlineExamAnswerSheetState& state)
{
    // A failed detail concerns one row only, so it gives a message and leaves the stack as it is.
    // The general text stands in when there is no failure on record or no message for it.
    if (state.status == OnlineExamAnswerSheetStateStatus::failedAnswerDetails) {
        const AppExceptionPtr& failure = controller_->lastFailure();
        const std::optional<QString> message = failure ? appUtil_->failureMessage(*failure) : std::nullopt;
        appUtil_->showSnackBar(this, message.value_or(online_exam_result_texts::loadFailed));
        return;
    }
    // Other statuses must stop here, because the last line would take them for a finished load and
    // bring the sheet to the front.
    if (state.status != OnlineExamAnswerSheetStateStatus::loading &&
        state.status != OnlineExamAnswerSheetStateStatus::loaded &&
        state.status != OnlineExamAnswerSheetStateStatus::failed)
        return;
    // The item list is unset until a first page has arrived. Loading without it gives 0; loading
    // page 2 gives 1, and so does a failed first page, which leaves the loading view.
    const bool firstPage = !controller_->pagingController().hasItemList();
    stack_->setCurrentIndex(state.status == OnlineExamAnswerSheetStateStatus::loading && firstPage ? 0 : 1);
}

} // namespace zendor::online_exam

#include "moc_online_exam_answer_sheet_page.cpp"
