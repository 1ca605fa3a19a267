/*
 * Shows the paged ticket list and connects it to the controller, the detail and create pages, and
 * the delete question. The constructor builds the widgets first, then listens to the controller
 * and requests the tickets; later states arrive in onState, which switches between list and
 * progress and reports failures. Opening a page runs as a detached coroutine that waits for the
 * pushed page's result and then updates the controller. Such work can outlast the page, so it
 * holds the controller by shared pointer and the page or row by QPointer.
 */
#include "features/support/presentation/ticket_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/widget/app_util.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "core/widget/primary_button.h"
#include "core/widget/swipe_to_dismiss_row.h"
#include "features/support/api/routes.h"
#include "features/support/presentation/ticket_dialogs.h"
#include "features/support/presentation/ticket_list_item.h"
#include "features/support/presentation/ticket_texts.h"

#include <QEvent>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zendor::support {
namespace {

constexpr int kRowSpacing = 8;
constexpr int kAddSize = 56;
constexpr int kAddInset = 16;
constexpr double kRowRadius = 10;
constexpr int kDeleteIconInset = 32;

// The detail page pops with the ticket id when it left the ticket closed.
GuardedTask<void> openDetailFor(QPointer<TicketPage> page, std::shared_ptr<TicketController> controller, TicketRow row)
{
    // The page is tracked by QPointer because it may be destroyed while the coroutine waits; it is
    // checked here and again after the wait.
    AppNavigator* navigator = page ? AppNavigator::of(page) : nullptr;
    if (!navigator || !row)
        co_return;
    const int id = static_cast<int>(row->id.value_or(0));
    // std::any is read back by exact type, so the receiver has to ask for an int first and then
    // for the optional category.
    const RouteArgumentList arguments{std::any(id), std::any(row->category)};
    auto opened = navigator->pushNamedForResult(routes::ticketDetailPage, arguments);
    const QVariant result = co_await std::move(opened);
    // An invalid or null result means that the ticket was not left closed, and the list stays as
    // it is.
    if (page && result.isValid() && !result.isNull())
        controller->markTicketClosed(result.toLongLong());
}

// A ticket sent on the create page reloads the list from its first page.
GuardedTask<void> openCreateFor(QPointer<TicketPage> page, std::shared_ptr<TicketController> controller)
{
    AppNavigator* navigator = page ? AppNavigator::of(page) : nullptr;
    if (!navigator)
        co_return;
    auto opened = navigator->pushNamedForResult(routes::createTicketPage);
    const QVariant result = co_await std::move(opened);
    // Only the presence of a result matters here; its value is not read.
    if (page && result.isValid() && !result.isNull())
        controller->getTickets();
}

} // namespace

// The clock is kept by reference and passed on to every row, so it must outlive the page.
TicketPage::TicketPage(std::shared_ptr<TicketController> controller, std::shared_ptr<AppUtil> appUtil,
                       WidgetClock& clock, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), appUtil_(std::move(appUtil)), clock_(clock)
{
    setObjectName(QStringLiteral("ticketPage"));
    // The row and holder callbacks capture this, and the holder fills bodyStack_ and progress_
    // while the frame is being built.
    const PagedListFrame frame =
        buildPagedListPage(*this, controller_->pagingController(),
                           [this](qsizetype index, QWidget* rowParent) { return buildRow(index, rowParent); },
                           {.title = ticket_texts::listTitle,
                            .titleStyle = [](const AppTextStyles& s) { return s.px16; },
                            .rowSpacing = kRowSpacing,
                            .holder = [this](QWidget* body) { return buildListStack(body); }});
    body_ = frame.body;
    list_ = frame.list;

    add_ = new PrimaryButton({.iconAsset = QStringLiteral("assets/images/ic_plus.svg"),
                              .onPressed = [this] { openNewTicket(); },
                              .size = QSize(kAddSize, kAddSize),
                              .elevation = 4,
                              .radius = kAddSize / 2.0},
                             body_);
    add_->setObjectName(QStringLiteral("addTicket"));
    add_->setAccessibleName(ticket_texts::addTicket);
    // The button lies in no layout, so the page watches the body's resize events to position it.
    body_->installEventFilter(this);

    // Listening starts once the widgets that onState uses exist, and before the first request, so
    // that its loading state is not missed.
    controller_->listen(this, [this](const TicketState& state) { onState(state); });
    controller_->getTickets();
}

// The list, or the progress over the whole body while the first page loads.
PagedListHolder TicketPage::buildListStack(QWidget* body)
{
    auto* stackHolder = new QWidget(body);
    bodyStack_ = new QStackedLayout(stackHolder);
    // Runs when the list view is handed over. The list is added first, and a stacked layout shows
    // its first widget until told otherwise, so the progress appears only when onState selects it.
    return {.widget = stackHolder, .place = [this, stackHolder](PagedListView& list) {
                bodyStack_->addWidget(&list);
                progress_ = new QWidget(stackHolder);
                auto* centre = new QVBoxLayout(progress_);
                centre->addWidget(new LoadingIndicator(40, 40, progress_), 0, Qt::AlignCenter);
                bodyStack_->addWidget(progress_);
            }};
}

bool TicketPage::showsFullPageProgress() const
{
    return bodyStack_->currentWidget() == progress_;
}

// A row slides away from its start side over the delete background; the user is asked then.
QWidget* TicketPage::buildRow(qsizetype index, QWidget* parent)
{
    // The handlers capture the ticket itself and not its index, so they still act on the right one
    // if the list shifts.
    const TicketRow row = controller_->pagingController().itemAt(index);
    auto* item = new TicketListItem(row, [this, row] { openTicket(row); });
    auto* swipe = new SwipeToDismissRow(
        item, makeSwipeDeleteBackground([](const AppColors& c) { return c.danger; }, kRowRadius, kDeleteIconInset),
        clock_, parent);
    connect(swipe, &SwipeToDismissRow::swipedAway, this, [this, row, swipe] { confirmDelete(row, swipe); });
    return swipe;
}

void TicketPage::openTicket(const TicketRow& row)
{
    startDetached(openDetailFor(this, controller_, row));
}

void TicketPage::openNewTicket()
{
    startDetached(openCreateFor(this, controller_));
}

// The delete request goes out at the confirmation and does not wait for this page.
void TicketPage::confirmDelete(const TicketRow& row, SwipeToDismissRow* shownRow)
{
    // Copied out of the member so that the yes callback does not need this page to be alive.
    const std::shared_ptr<TicketController> controller = controller_;
    // The list may drop or rebuild its rows while the question is open; the pointer then turns
    // null and there is nothing to spring back.
    const QPointer<SwipeToDismissRow> swiped(shownRow);
    askToConfirm(
        this, ticket_texts::deleteTitle, ticket_texts::deleteMessage, ticket_texts::yes, ticket_texts::changedMind,
        [controller, row] {
            if (row && row->id)
                startDetached(controller->deleteTicket(static_cast<int>(*row->id)));
        },
        [swiped] {
            if (swiped)
                swiped->springBack();
        });
}

void TicketPage::onState(const TicketState& state)
{
    // Loading a later page also reports loadingTickets, so the requested page is checked too.
    // Without that check, scrolling on to the second page would hide the rows already shown.
    const bool firstPageLoading = state.status == TicketStateStatus::loadingTickets &&
                                  controller_->lastRequestedPage() == PagingControllerBase::firstPageKey;
    bodyStack_->setCurrentWidget(firstPageLoading ? progress_ : static_cast<QWidget*>(list_));
    // Other failures are not reported by this page.
    if ((state.status == TicketStateStatus::failedTickets || state.status == TicketStateStatus::failedDeleteTicket) &&
        state.failure)
        appUtil_->showFailureMessage(this, state.failure->error());
}

bool TicketPage::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and goes on to the body as usual.
    if (watched == body_ && event->type() == QEvent::Resize)
        placeAddButton();
    return QWidget::eventFilter(watched, event);
}

// The add button floats at the end side of the body's bottom.
void TicketPage::placeAddButton()
{
    const QRect area = body_->rect();
    // QRect::right() is left plus width minus one. In a body 400 wide that is 399, so x becomes
    // 399 - 16 - 56 = 327 from left to right, and 16 from right to left.
    const int x = layoutDirection() == Qt::RightToLeft ? area.left() + kAddInset : area.right() - kAddInset - kAddSize;
    add_->setGeometry(x, area.bottom() - kAddInset - kAddSize, kAddSize, kAddSize);
    // Keeps the button above the list, which is its sibling in the body.
    add_->raise();
}

} // namespace zendor::support

#include "moc_ticket_page.cpp"
