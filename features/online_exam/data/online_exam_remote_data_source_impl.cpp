/*
 * Sends the online exam requests and decodes their answers into response envelopes. Each method
 * builds a path with a query or body and passes it to fetchDecoded with the decoder for that
 * answer. Both exam lists share one fetch and one decoder and differ in path and query. The server
 * time and the submitted answers have decoders that fill the envelope by hand, since their bodies
 * are not read through BaseResponse::fromJson.
 */
#include "features/online_exam/data/online_exam_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "core/utils/date_time.h"
#include "features/online_exam/online_exam_log.h"

namespace zendor::online_exam {
namespace {

// The envelope's data is the array of exams; the model reads it under "data".
BaseResponse<OnlineExamListModel> decodeExamList(const Json& body)
{
    // An envelope data of [a, b] is handed on as {"data": [a, b]}, the shape OnlineExamListModel
    // reads.
    return BaseResponse<OnlineExamListModel>::fromJson(body, [](const Json& data) {
        Json wrapped = Json::object();
        wrapped["data"] = data;
        return OnlineExamListModel::fromJson(wrapped);
    });
}

// The client is taken by value and moved on, so the request has its own share and client_ stays
// set for later calls.
QCoro::Task<BaseResponse<OnlineExamListModel>> fetchExamList(std::shared_ptr<ApiClient> client, const char* path,
                                                             Json query)
{
    RequestOptions options;
    options.queryParameters = std::move(query);
    return fetchDecoded(std::move(client), {QString::fromLatin1(path), RequestType::get, std::move(options)},
                        &decodeExamList, {lcOnlineExam});
}

BaseResponse<OnlineExamTestListModel> decodeTestList(const Json& body)
{
    return BaseResponse<OnlineExamTestListModel>::fromJson(body, &OnlineExamTestListModel::fromServerJson);
}

// Only data is filled, with the whole body; the envelope's other fields keep their defaults, so
// read nothing from them after a submit.
BaseResponse<Json> keepWholeBody(const Json& body)
{
    BaseResponse<Json> response;
    response.data = body;
    return response;
}

BaseResponse<QDateTime> decodeServerTime(const Json& body)
{
    // A body that is not an object is treated like one without the value: both end in the
    // KindError below, as does a number or a list under "data".
    const Json* value = body.is_object() ? json::presentValue(body, "data") : nullptr;
    if (!value || !value->is_string())
        throw json::KindError("data", "a text");
    BaseResponse<QDateTime> response;
    // Text that cannot be read as a date-time does not throw here, unlike a value of another kind.
    response.data = parseLocalDateTime(json::toQString(*value));
    return response;
}

} // namespace

OnlineExamRemoteDataSourceImpl::OnlineExamRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<OnlineExamListModel>>
OnlineExamRemoteDataSourceImpl::getOnlineExams(ExamType examType, int page, std::optional<QString> query)
{
    // The shared page query comes first and the exam type is added to it, as its wire name and not
    // the enum's number.
    Json parameters = pageRequestQuery(page, query);
    parameters["type"] = examTypeWireName(examType).toStdString();
    return fetchExamList(client_, listPath, std::move(parameters));
}

QCoro::Task<BaseResponse<OnlineExamListModel>>
OnlineExamRemoteDataSourceImpl::getMyOnlineExams(int page, std::optional<QString> query)
{
    // The user's own exams are asked for without a type, so the list is not narrowed by one.
    return fetchExamList(client_, myListPath, pageRequestQuery(page, query));
}

QCoro::Task<BaseResponse<OnlineExamTestListModel>> OnlineExamRemoteDataSourceImpl::getOnlineExamTests(qint64 examId)
{
    // The id is appended directly to the path, so testListPath has to end with whatever separates
    // the two: id 12 gives the path followed by 12.
    return fetchDecoded(client_, {QString::fromLatin1(testListPath) + QString::number(examId), RequestType::get, {}},
                        &decodeTestList, {lcOnlineExam});
}

QCoro::Task<BaseResponse<Json>> OnlineExamRemoteDataSourceImpl::submitExamAnswers(Json answerList, qint64 examId)
{
    Json body = Json::object();
    body["exam_id"] = examId;
    // The answers travel as JSON text inside the JSON body, not as a nested array: a list [1,2] is
    // sent as the string "[1,2]". Assigning answerList itself would change the format of the
    // request.
    body["answer_list"] = answerList.dump();
    RequestOptions options;
    options.data = std::move(body);
    return fetchDecoded(client_, {QString::fromLatin1(takeExamPath), RequestType::post, std::move(options)},
                        &keepWholeBody, {lcOnlineExam});
}

// Takes no parameters; the answer is checked strictly by decodeServerTime.
QCoro::Task<BaseResponse<QDateTime>> OnlineExamRemoteDataSourceImpl::getServerTime()
{
    return fetchDecoded(client_, {QString::fromLatin1(serverTimePath), RequestType::get, {}}, &decodeServerTime,
                        {lcOnlineExam});
}

} // namespace zendor::online_exam
