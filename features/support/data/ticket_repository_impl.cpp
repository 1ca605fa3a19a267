#include "features/support/data/ticket_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::support {
namespace {

// The entity reads these as text although it does not keep them: another kind fails the answer.
void requireTextOrNull(const std::optional<Json>& value, std::string_view key)
{
    if (value && !value->is_null() && !value->is_string())
        throw json::KindError(key, "a text");
}

void checkAuthor(const std::optional<UserBean>& user)
{
    if (!user)
        return;
    requireTextOrNull(user->firstName, "first_name");
    requireTextOrNull(user->lastName, "last_name");
}

DataSuccess<NoContent> noData()
{
    return DataSuccess(NoContent{});
}

} // namespace

TicketCategoriesEntity toCategoriesEntity(const TicketCategoryModel& model)
{
    TicketCategoriesEntity entity;
    if (!model.data || !model.data->categories)
        return entity;
    entity.categories.emplace();
    for (const CategoriesBean& bean : *model.data->categories)
        entity.categories->push_back(std::make_shared<TicketCategoryEntity>(TicketCategoryEntity{bean.id, bean.title}));
    return entity;
}

TicketListEntity toListEntity(const TicketListModel& model)
{
    TicketListEntity entity;
    if (!model.data)
        return entity;
    entity.data.emplace();
    for (const TicketListData& row : *model.data) {
        entity.data->push_back(std::make_shared<TicketListDataEntity>(
            TicketListDataEntity{row.category, row.title, row.closed, row.created, row.id}));
    }
    return entity;
}

TicketAnswer toAnswerEntity(const AnswersBean& answer)
{
    checkAuthor(answer.user);
    return std::make_shared<TicketAnswerEntity>(TicketAnswerEntity{answer.description, answer.created, answer.isAdmin});
}

TicketDetail toDetailEntity(const TicketDetailModel& model)
{
    auto detail = std::make_shared<TicketDetailEntity>();
    if (const auto& ticket = model.ticket) {
        requireTextOrNull(ticket->image, "image");
        detail->ticket = std::make_shared<TicketEntity>(
            TicketEntity{ticket->title, ticket->description, ticket->closed, ticket->created, ticket->id});
    }
    if (model.answers) {
        detail->answers.emplace();
        for (const AnswersBean& answer : *model.answers)
            detail->answers->push_back(toAnswerEntity(answer));
    }
    return detail;
}

TicketRepositoryImpl::TicketRepositoryImpl(NetworkInfo& networkInfo, TicketRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<TicketCategoriesEntity>>> TicketRepositoryImpl::getTicketCategories()
{
    return remoteCall(
        networkInfo_, [this] { return remoteDataSource_.getTicketCategories(); },
        [](const BaseResponse<TicketCategoryModel>& answer) { return DataSuccess(answer.map(&toCategoriesEntity)); });
}

QCoro::Task<DataSuccess<CreateTicketModel>> TicketRepositoryImpl::createTicket(CreateTicketModel ticket)
{
    return remoteCall(
        networkInfo_, [this, ticket = std::move(ticket)] { return remoteDataSource_.createTicket(ticket); },
        [](const BaseResponse<CreateTicketModel>& answer) {
            return DataSuccess(answer.data.value_or(CreateTicketModel{}));
        });
}

QCoro::Task<DataSuccess<BaseResponse<TicketListEntity>>> TicketRepositoryImpl::getTickets(int page)
{
    return remoteCall(
        networkInfo_, [this, page] { return remoteDataSource_.getTickets(page); },
        [](const BaseResponse<TicketListModel>& answer) { return DataSuccess(answer.map(&toListEntity)); });
}

QCoro::Task<DataSuccess<TicketDetail>> TicketRepositoryImpl::getTicketDetail(int ticketId)
{
    return remoteCall(
        networkInfo_, [this, ticketId] { return remoteDataSource_.getTicketDetail(ticketId); },
        [](const BaseResponse<TicketDetailModel>& answer) {
            return DataSuccess(answer.data ? toDetailEntity(*answer.data) : TicketDetail{});
        });
}

QCoro::Task<DataSuccess<TicketAnswer>> TicketRepositoryImpl::replyTicket(QString description, int ticketId)
{
    return remoteCall(
        networkInfo_,
        [this, description = std::move(description), ticketId] {
            return remoteDataSource_.replyTicket(description, ticketId);
        },
        [](const AnswersBean& answer) { return DataSuccess(toAnswerEntity(answer)); });
}

QCoro::Task<DataSuccess<NoContent>> TicketRepositoryImpl::closeTicket(int ticketId)
{
    return remoteCall(
        networkInfo_, [this, ticketId] { return remoteDataSource_.closeTicket(ticketId); },
        [](NoContent) { return noData(); });
}

QCoro::Task<DataSuccess<NoContent>> TicketRepositoryImpl::deleteTicket(int ticketId)
{
    return remoteCall(
        networkInfo_, [this, ticketId] { return remoteDataSource_.deleteTicket(ticketId); },
        [](NoContent) { return noData(); });
}

} // namespace zendor::support
