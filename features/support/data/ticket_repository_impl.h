#pragma once

#include "core/network/network_info.h"
#include "features/support/data/ticket_remote_data_source.h"
#include "features/support/domain/ticket_repository.h"

namespace zendor::support {

class TicketRepositoryImpl final : public TicketRepository {
public:
    TicketRepositoryImpl(NetworkInfo& networkInfo, TicketRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BaseResponse<TicketCategoriesEntity>>> getTicketCategories() override;
    QCoro::Task<DataSuccess<CreateTicketModel>> createTicket(CreateTicketModel ticket) override;
    QCoro::Task<DataSuccess<BaseResponse<TicketListEntity>>> getTickets(int page) override;
    QCoro::Task<DataSuccess<TicketDetail>> getTicketDetail(int ticketId) override;
    QCoro::Task<DataSuccess<TicketAnswer>> replyTicket(QString description, int ticketId) override;
    QCoro::Task<DataSuccess<NoContent>> closeTicket(int ticketId) override;
    QCoro::Task<DataSuccess<NoContent>> deleteTicket(int ticketId) override;

private:
    NetworkInfo& networkInfo_;
    TicketRemoteDataSource& remoteDataSource_;
};

// The conversions from the answers' models, also used by tests.
TicketCategoriesEntity toCategoriesEntity(const TicketCategoryModel& model);
TicketListEntity toListEntity(const TicketListModel& model);
TicketDetail toDetailEntity(const TicketDetailModel& model);
TicketAnswer toAnswerEntity(const AnswersBean& answer);

} // namespace zendor::support
