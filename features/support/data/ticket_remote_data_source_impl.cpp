#include "features/support/data/ticket_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/support/support_log.h"

namespace zendor::support {
namespace {

QString detailPathOf(int ticketId)
{
    return QString::fromLatin1(TicketRemoteDataSourceImpl::detailPath) + QString::number(ticketId);
}

// The envelope's data is the model's inner value; the model reads it under "data".
template <class Model>
BaseResponse<Model> decodeWrappedData(const Json& body)
{
    return BaseResponse<Model>::fromJson(body, [](const Json& data) {
        Json wrapped = Json::object();
        wrapped["data"] = data;
        return Model::fromJson(wrapped);
    });
}

// A reply is answered with the new message as the body's "data" object; nothing else counts.
AnswersBean decodeReply(const Json& body)
{
    const Json* data = body.is_object() ? json::presentValue(body, "data") : nullptr;
    if (!data || !data->is_object())
        throw json::KindError("data", "an object");
    return AnswersBean::fromJson(*data);
}

// Close and delete answer nothing the client reads.
NoContent ignoreBody(const Json&)
{
    return {};
}

} // namespace

TicketRemoteDataSourceImpl::TicketRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<TicketCategoryModel>> TicketRemoteDataSourceImpl::getTicketCategories()
{
    return fetchDecoded(client_, {QString::fromLatin1(createPath)}, &decodeWrappedData<TicketCategoryModel>,
                        {lcSupport});
}

QCoro::Task<BaseResponse<CreateTicketModel>> TicketRemoteDataSourceImpl::createTicket(CreateTicketModel ticket)
{
    RequestOptions options;
    options.data = ticket.toJson();
    return fetchDecoded(client_, {QString::fromLatin1(createPath), RequestType::post, std::move(options)},
                        &decodeEnvelope<CreateTicketModel>, {lcSupport});
}

QCoro::Task<BaseResponse<TicketListModel>> TicketRemoteDataSourceImpl::getTickets(int page)
{
    RequestOptions options;
    options.queryParameters = pageRequestQuery(page, std::nullopt);
    return fetchDecoded(client_, {QString::fromLatin1(listPath), RequestType::get, std::move(options)},
                        &decodeWrappedData<TicketListModel>, {lcSupport});
}

QCoro::Task<BaseResponse<TicketDetailModel>> TicketRemoteDataSourceImpl::getTicketDetail(int ticketId)
{
    return fetchDecoded(client_, {detailPathOf(ticketId)}, &decodeEnvelope<TicketDetailModel>, {lcSupport});
}

QCoro::Task<AnswersBean> TicketRemoteDataSourceImpl::replyTicket(QString description, int ticketId)
{
    RequestOptions options;
    Json body = Json::object();
    body["description"] = description.toStdString();
    options.data = std::move(body);
    return fetchDecoded(client_, {detailPathOf(ticketId), RequestType::post, std::move(options)}, &decodeReply,
                        {lcSupport});
}

QCoro::Task<NoContent> TicketRemoteDataSourceImpl::closeTicket(int ticketId)
{
    return fetchDecoded(client_, {detailPathOf(ticketId), RequestType::put}, &ignoreBody, {lcSupport});
}

QCoro::Task<NoContent> TicketRemoteDataSourceImpl::deleteTicket(int ticketId)
{
    return fetchDecoded(client_, {detailPathOf(ticketId), RequestType::delete_}, &ignoreBody, {lcSupport});
}

} // namespace zendor::support
