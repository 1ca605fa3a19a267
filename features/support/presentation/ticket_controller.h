#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/support/domain/ticket_use_cases.h"
#include "features/support/presentation/ticket_state.h"

#include <memory>

namespace zendor::support {

struct TicketUseCases {
    GetTicketsUseCase& getTickets;
    GetTicketCategoriesUseCase& getTicketCategories;
    CreateTicketUseCase& createTicket;
    GetTicketDetailUseCase& getTicketDetail;
    ReplyTicketUseCase& replyTicket;
    CloseTicketUseCase& closeTicket;
    DeleteTicketUseCase& deleteTicket;
};

// The state holder of the three ticket pages; each page has its own.
class TicketController : public Controller<TicketState> {
    Q_OBJECT
public:
    TicketController(GetTicketsUseCase& getTickets, GetTicketCategoriesUseCase& getTicketCategories,
                     CreateTicketUseCase& createTicket, GetTicketDetailUseCase& getTicketDetail,
                     ReplyTicketUseCase& replyTicket, CloseTicketUseCase& closeTicket,
                     DeleteTicketUseCase& deleteTicket);
    ~TicketController() override;

    // The first department is chosen; an empty list fails.
    GuardedTask<void> getTicketCategories();
    void changeTicketCategory(const TicketCategory& category);
    // The texts go out as typed; the department is the chosen one's id.
    GuardedTask<void> createTicket(QString description, QString title);
    // Page 1 reloads the list from its start (after the running load, if one runs).
    void getTickets(int page = 1);
    GuardedTask<void> getTicketDetail(int ticketId);
    GuardedTask<void> replyTicket(QString description, int ticketId);
    GuardedTask<void> closeTicket(int ticketId);
    // The row leaves the list at once; a failed request puts it back where it was.
    GuardedTask<void> deleteTicket(int ticketId);
    // The detail page closed that ticket: its row shows the closed mark.
    void markTicketClosed(qint64 ticketId);

    [[nodiscard]] int lastRequestedPage() const { return lastRequestedPage_; }
    // Created on first use; its page requests load through getTickets.
    PagingController<TicketRow>& pagingController();

private:
    GuardedTask<PageOfItems<TicketRow>> fetchPage(int page);
    PagedListLoader<TicketRow>& loader();
    void emitStatus(TicketStateStatus status);
    void emitFailure(TicketStateStatus status, const DataFailed& failure);
    void restoreRow(const TicketRow& row, std::size_t index, const DataFailed& failure);

    TicketUseCases useCases_;
    int lastRequestedPage_ = 1;
    std::unique_ptr<PagingController<TicketRow>> paging_;
    std::unique_ptr<PagedListLoader<TicketRow>> loader_;
};

} // namespace zendor::support
