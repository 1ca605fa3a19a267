#include "features/online_exam/domain/online_exam_submission.h"

#include "core/network/app_exception.h"

#include <algorithm>

namespace zendor::online_exam {
namespace {

Json answerEntry(qint64 question, Json option)
{
    Json entry = Json::object();
    entry["id"] = question;
    entry["answer"] = std::move(option);
    return entry;
}

} // namespace

Json examAnswerList(const OnlineExamAnswers& answers, const std::vector<qint64>& questionIds)
{
    Json list = Json::array();
    for (const auto& [question, option] : answers)
        list.push_back(answerEntry(question, option));
    for (const qint64 question : questionIds) {
        if (std::ranges::find(answers, question, &std::pair<qint64, qint64>::first) == answers.end())
            list.push_back(answerEntry(question, nullptr));
    }
    return list;
}

bool isRefusedWith400(const DataFailed& failure)
{
    const auto* response = dynamic_cast<const AppNetworkResponseException*>(failure.error().get());
    return response && response->statusCode() == 400;
}

bool isAlreadySubmitted(const std::optional<DataFailed>& failure)
{
    if (!failure)
        return false;
    const auto* response = dynamic_cast<const AppNetworkResponseException*>(failure->error().get());
    if (!response || !response->data())
        return false;
    const Json& body = *response->data();
    const Json* data = body.is_object() ? json::presentValue(body, "data") : nullptr;
    const Json* message = data && data->is_object() ? json::presentValue(*data, "message") : nullptr;
    const Json* already = message && message->is_object() ? json::presentValue(*message, "already") : nullptr;
    return already && already->is_boolean() && already->get<bool>();
}

} // namespace zendor::online_exam
