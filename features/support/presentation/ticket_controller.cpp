/*
 * Runs the ticket requests and turns their outcomes into new TicketState values for the pages to
 * listen to. An operation emits a loading status, calls its use case, then emits a loaded status,
 * or a failed one with the failure attached. The paged list goes another way: getTickets asks the
 * loader, the loader calls fetchPage, and the hooks copy the paging controller's rows into the
 * state. Rows and the ticket detail are reached through pointers, so some edits change the object
 * in place and the new status announces them. Code that adds or removes rows must update both the
 * paging controller and the state.
 */
#include "features/support/presentation/ticket_controller.h"

#include "core/app/controller_request.h"
#include "core/widget/paged_list/envelope_page.h"

#include <algorithm>

namespace zendor::support {
namespace {

// Returns a copy that callers can edit freely. A list that was never loaded comes back empty, so
// they need no check for it.
std::vector<TicketRow> rowsOf(const TicketState& state)
{
    return state.tickets ? state.tickets->toVector() : std::vector<TicketRow>{};
}

// A null row does not match, and neither does a row without an id. A match therefore proves that
// both can be dereferenced, which restoreRow relies on.
bool hasId(const TicketRow& row, qint64 ticketId)
{
    return row && row->id == ticketId;
}

// The conversation opens with the user's own request.
TicketAnswer requestAsFirstMessage(const TicketEntity* ticket)
{
    auto first = std::make_shared<TicketAnswerEntity>();
    first->isAdmin = false;
    // Without a ticket the message is still made, only without text or date, so the conversation
    // keeps its opening entry.
    if (!ticket)
        return first;
    // Title and description go on separate lines. A missing part counts as empty text, but the
    // line break stays.
    first->description =
        ticket->title.value_or(QString()) + QLatin1Char('\n') + ticket->description.value_or(QString());
    first->created = ticket->created;
    return first;
}

// For failures found in this class rather than reported by a request: an empty category list, or a
// closed ticket that has no row.
DataFailed failureWithoutMessage()
{
    return DataFailed(makeAppException<AppException>());
}

} // namespace

// The use cases are kept as references, so they must outlive the controller.
TicketController::TicketController(GetTicketsUseCase& getTickets, GetTicketCategoriesUseCase& getTicketCategories,
                                   CreateTicketUseCase& createTicket, GetTicketDetailUseCase& getTicketDetail,
                                   ReplyTicketUseCase& replyTicket, CloseTicketUseCase& closeTicket,
                                   DeleteTicketUseCase& deleteTicket)
    : Controller(TicketState{}), useCases_{getTickets,  getTicketCategories, createTicket, getTicketDetail,
                                           replyTicket, closeTicket,         deleteTicket}
{
    // The paging controller is created on first use, so a holder closed before that has none to
    // dispose.
    connect(this, &StateHolderBase::closed, this, [this] {
        if (paging_)
            paging_->dispose();
    });
}

// Members are destroyed in reverse order of declaration: loader_ goes first, while the paging
// controller it was built with still exists.
TicketController::~TicketController() = default;

void TicketController::emitStatus(TicketStateStatus status)
{
    emitState(state().withChanges(model::change(&TicketState::status, status)));
}

// Status and failure travel in one state, so a listener woken by the failed status already finds
// the failure in it.
void TicketController::emitFailure(TicketStateStatus status, const DataFailed& failure)
{
    emitState(state().withChanges(model::change(&TicketState::status, status),
                                  model::change(&TicketState::failure, std::optional<DataFailed>(failure))));
}

// Success replaces the list and selects its first entry. A failure sets only the status and the
// failure, so an earlier list and choice stay.
GuardedTask<void> TicketController::getTicketCategories()
{
    return controllerRequest(
        *this, state().status == TicketStateStatus::loadingCategories,
        state().withChanges(model::change(&TicketState::status, TicketStateStatus::loadingCategories)),
        [this] { return useCases_.getTicketCategories.call(); },
        [this](const DataSuccess<BaseResponse<TicketCategoriesEntity>>& answer) {
            const auto& data = answer.data().data;
            const std::optional<std::vector<TicketCategory>> list = data ? data->categories : std::nullopt;
            // An empty list is turned into a failure by throwing, which also guarantees that
            // front() below has an element. A missing list is no error: it ends as
            // loadedCategories with nothing to choose.
            if (list && list->empty())
                throw failureWithoutMessage();
            TicketState next =
                state().withChanges(model::change(&TicketState::status, TicketStateStatus::loadedCategories));
            // Cleared first, so an answer without a list does not keep the choice of an earlier
            // load.
            next.categories.reset();
            next.categoryValue.reset();
            next.categoryId.reset();
            if (list) {
                next.categories = model::ImmutableList<TicketCategory>(*list);
                next.categoryValue = list->front()->title;
                next.categoryId = list->front()->id;
            }
            return next;
        },
        [this](const DataFailed& failure) {
            return state().withChanges(model::change(&TicketState::status, TicketStateStatus::failedCategories),
                                       model::change(&TicketState::failure, std::optional<DataFailed>(failure)));
        });
}

// A null category is ignored and nothing is emitted. Title and id change in the same state, so the
// department shown and the one createTicket sends stay the same.
void TicketController::changeTicketCategory(const TicketCategory& category)
{
    if (!category)
        return;
    emitState(state().withChanges(model::change(&TicketState::status, TicketStateStatus::changeCategory),
                                  model::change(&TicketState::categoryValue, category->title),
                                  model::change(&TicketState::categoryId, category->id)));
}

// The description comes first here, while the model below takes the title first. Both are QString,
// so swapping them would compile unnoticed.
GuardedTask<void> TicketController::createTicket(QString description, QString title)
{
    // The department id is read now, so changing the category while the request runs does not
    // alter the ticket being sent.
    CreateTicketParams params{CreateTicketModel{state().categoryId, std::move(title), std::move(description)}};
    return controllerRequest(
        *this, state().status == TicketStateStatus::loadingCreateTickets,
        state().withChanges(model::change(&TicketState::status, TicketStateStatus::loadingCreateTickets)),
        [this, params = std::move(params)] { return useCases_.createTicket.call(params); },
        [this](const DataSuccess<CreateTicketModel>&) {
            return state().withChanges(model::change(&TicketState::status, TicketStateStatus::loadedCreateTickets));
        },
        [this](const DataFailed& failure) {
            return state().withChanges(model::change(&TicketState::status, TicketStateStatus::failedCreateTickets),
                                       model::change(&TicketState::failure, std::optional<DataFailed>(failure)));
        });
}

PagingController<TicketRow>& TicketController::pagingController()
{
    if (!paging_)
        paging_ = std::make_unique<PagingController<TicketRow>>();
    return *paging_;
}

// Built on first use, which also creates the paging controller if it does not exist yet.
PagedListLoader<TicketRow>& TicketController::loader()
{
    if (!loader_) {
        PagedListLoader<TicketRow>::Hooks hooks;
        hooks.pageLoaded = [this](const PageOfItems<TicketRow>&) {
            // The state takes the paging controller's own list, not the page passed to the hook,
            // so both hold the same rows.
            const auto& rows = pagingController().itemList();
            emitState(state().withChanges(
                model::change(&TicketState::status, TicketStateStatus::loadedTickets),
                model::change(&TicketState::tickets, std::optional<model::ImmutableList<TicketRow>>(
                                                         rows.value_or(std::vector<TicketRow>{})))));
        };
        hooks.failed = [this](const DataFailed& failure) { emitFailure(TicketStateStatus::failedTickets, failure); };
        // A page is identified by its number alone; the loader's second argument is ignored.
        loader_ = std::make_unique<PagedListLoader<TicketRow>>(
            pagingController(), [this](int page, const std::optional<QString>&) { return fetchPage(page); },
            std::move(hooks));
    }
    return *loader_;
}

// A closed holder starts no more loads. The first page key means a reload from the start, any
// other key loads just that page.
void TicketController::getTickets(int page)
{
    if (isClosed())
        return;
    if (page == PagingControllerBase::firstPageKey)
        loader().reload();
    else
        loader().loadPage(page);
}

// Runs under the loader, one page at a time; nothing of the holder is touched after the request.
GuardedTask<PageOfItems<TicketRow>> TicketController::fetchPage(int page)
{
    // Recorded before the request, so lastRequestedPage() also names a page whose load fails.
    lastRequestedPage_ = page;
    emitStatus(TicketStateStatus::loadingTickets);
    const GetTicketParams params{page};
    auto request = useCases_.getTickets.call(params);
    const auto answer = co_await std::move(request);
    co_return pageOf(answer.data());
}

GuardedTask<void> TicketController::getTicketDetail(int ticketId)
{
    return controllerRequest(
        *this, state().status == TicketStateStatus::loadingTicketDetail,
        state().withChanges(model::change(&TicketState::status, TicketStateStatus::loadingTicketDetail)),
        [this, ticketId] { return useCases_.getTicketDetail.call(TicketDetailParams{ticketId}); },
        [this](const DataSuccess<TicketDetail>& answer) {
            const TicketDetail& detail = answer.data();
            // The user's request is put in front of the answers, inside the loaded object itself:
            // two answers make a conversation of three messages. Without an answers list nothing
            // is inserted.
            if (detail && detail->answers)
                detail->answers->insert(detail->answers->begin(), requestAsFirstMessage(detail->ticket.get()));
            return state().withChanges(model::change(&TicketState::status, TicketStateStatus::loadedTicketDetail),
                                       model::change(&TicketState::ticketDetail, detail));
        },
        [this](const DataFailed& failure) {
            return state().withChanges(model::change(&TicketState::status, TicketStateStatus::failedTicketDetail),
                                       model::change(&TicketState::failure, std::optional<DataFailed>(failure)));
        });
}

GuardedTask<void> TicketController::replyTicket(QString description, int ticketId)
{
    TicketReplyParams params{ticketId, std::move(description)};
    return controllerRequest(
        *this, state().status == TicketStateStatus::loadingTicketReply,
        state().withChanges(model::change(&TicketState::status, TicketStateStatus::loadingTicketReply)),
        [this, params = std::move(params)] { return useCases_.replyTicket.call(params); },
        [this](const DataSuccess<TicketAnswer>& answer) {
            // The answer is appended to the detail already in the state, so the new status is what
            // tells the page to redraw. With no answer or no loaded detail nothing is appended,
            // but the status still becomes loadedTicketReply.
            const TicketDetail& detail = state().ticketDetail;
            if (answer.data() && detail && detail->answers)
                detail->answers->push_back(answer.data());
            return state().withChanges(model::change(&TicketState::status, TicketStateStatus::loadedTicketReply));
        },
        [this](const DataFailed& failure) {
            return state().withChanges(model::change(&TicketState::status, TicketStateStatus::failedTicketReply),
                                       model::change(&TicketState::failure, std::optional<DataFailed>(failure)));
        });
}

GuardedTask<void> TicketController::closeTicket(int ticketId)
{
    return controllerRequest(
        *this, state().status == TicketStateStatus::loadingCloseTicket,
        state().withChanges(model::change(&TicketState::status, TicketStateStatus::loadingCloseTicket)),
        [this, ticketId] { return useCases_.closeTicket.call(CloseTicketParams{ticketId}); },
        [this](const DataSuccess<NoContent>&) {
            // Marks the ticket inside the loaded detail, where the detail page reads it on this
            // status to show the closed notice.
            if (const TicketDetail& detail = state().ticketDetail; detail && detail->ticket)
                detail->ticket->closed = true;
            return state().withChanges(model::change(&TicketState::status, TicketStateStatus::loadedCloseTicket));
        },
        [this](const DataFailed& failure) {
            return state().withChanges(model::change(&TicketState::status, TicketStateStatus::failedCloseTicket),
                                       model::change(&TicketState::failure, std::optional<DataFailed>(failure)));
        });
}

// Not guarded by the status: every confirmed deletion is sent, at once. The request does not
// depend on this holder, so leaving the page does not stop it; only the states are dropped.
GuardedTask<void> TicketController::deleteTicket(int ticketId)
{
    std::vector<TicketRow> rows = rowsOf(state());
    const auto first =
        std::find_if(rows.begin(), rows.end(), [ticketId](const TicketRow& r) { return hasId(r, ticketId); });
    // Row and index must be taken before erase_if, which shifts the rows and invalidates the
    // iterator. With rows A, B, C and B deleted, the index is 1 and A, C remain. If no row
    // matches, the removed row is null and the index goes unused.
    const TicketRow removed = first == rows.end() ? nullptr : *first;
    const auto removedIndex = static_cast<std::size_t>(first - rows.begin());
    std::erase_if(rows, [ticketId](const TicketRow& r) { return hasId(r, ticketId); });
    // Must come before the lambda below, which moves rows away.
    if (paging_ && paging_->hasItemList())
        paging_->setItemList(rows);
    auto request = statusRequest(
        *this, {},
        [this, rows = std::move(rows)] {
            // The shortened list goes out with the loading status, so a second deletion starts
            // from rows that no longer contain this one.
            emitState(state().withChanges(
                model::change(&TicketState::status, TicketStateStatus::loadingDeleteTicket),
                model::change(&TicketState::tickets, std::optional<model::ImmutableList<TicketRow>>(rows))));
        },
        [this, params = DeleteTicketParams{ticketId}] { return useCases_.deleteTicket.call(params); },
        [this](const auto&) { emitStatus(TicketStateStatus::loadedDeleteTicket); },
        [this, removed, removedIndex](const DataFailed& failure) {
            // A ticket that was not in the list has no row to put back, so only the failure is
            // reported.
            if (removed)
                restoreRow(removed, removedIndex, failure);
            else
                emitFailure(TicketStateStatus::failedDeleteTicket, failure);
        });
    co_await std::move(request);
}

// The row goes back where it was, unless a reload brought its ticket back already.
void TicketController::restoreRow(const TicketRow& row, std::size_t index, const DataFailed& failure)
{
    // Read anew, as other deletions or loads may have changed the list since the row was removed.
    std::vector<TicketRow> rows = rowsOf(state());
    const bool listed =
        std::any_of(rows.begin(), rows.end(), [&row](const TicketRow& r) { return hasId(r, *row->id); });
    if (!listed) {
        // The index is capped at the current size. With index 1, A, C becomes A, B, C again; if
        // the list has been emptied meanwhile, the row goes in at 0.
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(index, rows.size())), row);
        if (paging_ && paging_->hasItemList())
            paging_->setItemList(rows);
    }
    emitState(
        state().withChanges(model::change(&TicketState::status, TicketStateStatus::failedDeleteTicket),
                            model::change(&TicketState::tickets, std::optional<model::ImmutableList<TicketRow>>(rows)),
                            model::change(&TicketState::failure, std::optional<DataFailed>(failure))));
}

void TicketController::markTicketClosed(qint64 ticketId)
{
    // Going through initial first makes the final status a change even if it was loadedTickets
    // before.
    emitStatus(TicketStateStatus::initial);
    const std::vector<TicketRow> rows = rowsOf(state());
    const auto row =
        std::find_if(rows.begin(), rows.end(), [ticketId](const TicketRow& r) { return hasId(r, ticketId); });
    // The ticket has no row in the loaded list, so there is nothing to mark and the list reports a
    // failure.
    if (row == rows.end()) {
        emitFailure(TicketStateStatus::failedTickets, failureWithoutMessage());
        return;
    }
    (*row)->closed = true;
    // The shown rows are the same objects; the list redraws them.
    if (paging_ && paging_->hasItemList())
        paging_->setItemList(paging_->itemList().value());
    emitStatus(TicketStateStatus::loadedTickets);
}

} // namespace zendor::support

#include "moc_ticket_controller.cpp"
