#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/support/domain/create_ticket_model.h"
#include "features/support/domain/ticket_entities.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace zendor::support {

// The answer of an operation that answers nothing.
struct NoContent {};

// Every operation throws DataFailed, with NoInternetException when offline.
class TicketRepository {
public:
    virtual ~TicketRepository() = default;
    virtual QCoro::Task<DataSuccess<BaseResponse<TicketCategoriesEntity>>> getTicketCategories() = 0;
    virtual QCoro::Task<DataSuccess<CreateTicketModel>> createTicket(CreateTicketModel ticket) = 0;
    virtual QCoro::Task<DataSuccess<BaseResponse<TicketListEntity>>> getTickets(int page) = 0;
    // None when the answer carried no detail.
    virtual QCoro::Task<DataSuccess<TicketDetail>> getTicketDetail(int ticketId) = 0;
    virtual QCoro::Task<DataSuccess<TicketAnswer>> replyTicket(QString description, int ticketId) = 0;
    virtual QCoro::Task<DataSuccess<NoContent>> closeTicket(int ticketId) = 0;
    virtual QCoro::Task<DataSuccess<NoContent>> deleteTicket(int ticketId) = 0;
};

} // namespace zendor::support
