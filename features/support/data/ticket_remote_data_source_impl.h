#pragma once

#include "core/base/service_locator.h"
#include "features/support/data/ticket_remote_data_source.h"

namespace zendor::support {

class TicketRemoteDataSourceImpl final : public TicketRemoteDataSource {
public:
    static constexpr const char* createPath = "ticket/create";
    static constexpr const char* listPath = "ticket/list";
    static constexpr const char* detailPath = "ticket/detail/";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit TicketRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    QCoro::Task<BaseResponse<TicketCategoryModel>> getTicketCategories() override;
    QCoro::Task<BaseResponse<CreateTicketModel>> createTicket(CreateTicketModel ticket) override;
    QCoro::Task<BaseResponse<TicketListModel>> getTickets(int page) override;
    QCoro::Task<BaseResponse<TicketDetailModel>> getTicketDetail(int ticketId) override;
    QCoro::Task<AnswersBean> replyTicket(QString description, int ticketId) override;
    QCoro::Task<NoContent> closeTicket(int ticketId) override;
    QCoro::Task<NoContent> deleteTicket(int ticketId) override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::support
