#pragma once

#include "core/network/base_response.h"
#include "features/support/data/ticket_models.h"
#include "features/support/domain/ticket_repository.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace zendor::support {

class TicketRemoteDataSource {
public:
    virtual ~TicketRemoteDataSource() = default;
    virtual QCoro::Task<BaseResponse<TicketCategoryModel>> getTicketCategories() = 0;
    virtual QCoro::Task<BaseResponse<CreateTicketModel>> createTicket(CreateTicketModel ticket) = 0;
    virtual QCoro::Task<BaseResponse<TicketListModel>> getTickets(int page) = 0;
    virtual QCoro::Task<BaseResponse<TicketDetailModel>> getTicketDetail(int ticketId) = 0;
    virtual QCoro::Task<AnswersBean> replyTicket(QString description, int ticketId) = 0;
    // Close and delete answer nothing.
    virtual QCoro::Task<NoContent> closeTicket(int ticketId) = 0;
    virtual QCoro::Task<NoContent> deleteTicket(int ticketId) = 0;
};

} // namespace zendor::support
