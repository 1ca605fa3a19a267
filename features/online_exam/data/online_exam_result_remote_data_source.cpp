/*
 * Builds the requests for exam results and decodes their answers into wire models. Each method
 * puts together a path with its query or body and gives it to fetchDecoded with the client, a
 * decoder and the online exam log category. The decoder depends on the shape of the data: objects
 * go to decodeEnvelope, bare arrays to decodeWrappedList and a single question to decodeQuestion.
 * The returned tasks carry the envelope, not the bare model.
 */
#include "features/online_exam/data/online_exam_result_remote_data_source.h"

#include "core/network/remote_fetch.h"
#include "features/online_exam/online_exam_log.h"

namespace zendor::online_exam {

namespace {

// The envelope's data is a bare array; the list models read it under "data".
template <class Model>
BaseResponse<Model> decodeWrappedList(const Json& body)
{
    return BaseResponse<Model>::fromJson(body, [](const Json& data) {
        Json wrapped = Json::object();
        // An array [a, b] becomes {"data": [a, b]}, the shape that the list model's key expects.
        wrapped["data"] = data;
        return Model::fromJson(wrapped);
    });
}

RemoteRequest getWithQuery(QString path, Json query)
{
    RequestOptions options;
    options.queryParameters = std::move(query);
    return {std::move(path), RequestType::get, std::move(options)};
}

// Read as one element of the exam's question list, contents normalised the same way.
BaseResponse<OnlineExamTestItemModel> decodeQuestion(const Json& body)
{
    // The one-element array puts the question at index 0. The lambda returns by value, so the
    // question is copied out before the temporary list is gone.
    return BaseResponse<OnlineExamTestItemModel>::fromJson(
        body, [](const Json& data) { return OnlineExamTestListModel::fromServerJson(Json::array({data})).data.at(0); });
}

// The path must end in a slash, as none is added here: exam/exam-result/ with id 42 gives
// exam/exam-result/42.
QString withId(const char* path, qint64 id)
{
    return QString::fromLatin1(path) + QString::number(id);
}

} // namespace

OnlineExamResultRemoteDataSourceImpl::OnlineExamResultRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<OnlineExamResultListModel>>
OnlineExamResultRemoteDataSourceImpl::getOnlineExamResults(int page, std::optional<QString> query)
{
    return fetchDecoded(client_, getWithQuery(QString::fromLatin1(resultListPath), pageRequestQuery(page, query)),
                        &decodeWrappedList<OnlineExamResultListModel>, {lcOnlineExam});
}

QCoro::Task<BaseResponse<OnlineExamResultModel>>
OnlineExamResultRemoteDataSourceImpl::getOnlineExamResult(qint64 examId)
{
    return fetchDecoded(client_, {withId(resultPath, examId), RequestType::get, {}},
                        &decodeEnvelope<OnlineExamResultModel>, {lcOnlineExam});
}

QCoro::Task<BaseResponse<OnlineExamAnswerListModel>>
OnlineExamResultRemoteDataSourceImpl::getOnlineExamAnswerSheet(qint64 examId, int page)
{
    // Built by hand and not by pageRequestQuery, because the sheet has its own page size and no
    // search.
    Json query = Json::object();
    query["page"] = page;
    query["size"] = answerSheetPageSize;
    return fetchDecoded(client_, getWithQuery(withId(answerSheetPath, examId), std::move(query)),
                        &decodeWrappedList<OnlineExamAnswerListModel>, {lcOnlineExam});
}

QCoro::Task<BaseResponse<OnlineExamTestItemModel>>
OnlineExamResultRemoteDataSourceImpl::getOnlineExamAnswerDetail(qint64 questionId)
{
    return fetchDecoded(client_, {withId(answerDetailPath, questionId), RequestType::get, {}}, &decodeQuestion,
                        {lcOnlineExam});
}

QCoro::Task<BaseResponse<question_bank::PackagesListData>>
OnlineExamResultRemoteDataSourceImpl::getExamQuizPackageResult(qint64 categoryId, qint64 examId, qint64 packageId)
{
    RequestOptions options;
    // The keys tell the three ids apart in the body. The parameters are all qint64, so a caller
    // that swaps two of them gets no compile error.
    options.data = Json{{"quiz_pack_id", packageId}, {"exam_id", examId}, {"category_id", categoryId}};
    return fetchDecoded(client_, {QString::fromLatin1(quizPackageResultPath), RequestType::post, std::move(options)},
                        &decodeEnvelope<question_bank::PackagesListData>, {lcOnlineExam});
}

} // namespace zendor::online_exam
