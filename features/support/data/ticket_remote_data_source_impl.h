#pragma once

#include "core/network/api_client.h"
#include "features/support/data/ticket_remote_data_source.h"

namespace zendor::support {

class TicketRemoteDataSourceImpl final : public TicketRemoteDataSource {
public:
    static constexpr const char* createPath = "ticket/create";
    static constexpr const char* listPath = "ticket/list";
    static constexpr const char* detailPath = "ticket/detail/";
    explicit TicketRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<TicketCategoryModel>> getTicketCategories() override;
    QCoro::Task<BaseResponse<CreateTicketModel>> createTicket(CreateTicketModel ticket) override;
    QCoro::Task<BaseResponse<TicketListModel>> getTickets(int page) override;
    QCoro::Task<BaseResponse<TicketDetailModel>> getTicketDetail(int ticketId) override;
    QCoro::Task<AnswersBean> replyTicket(QString description, int ticketId) override;
    QCoro::Task<NoContent> closeTicket(int ticketId) override;
    QCoro::Task<NoContent> deleteTicket(int ticketId) override;

private:
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::support
