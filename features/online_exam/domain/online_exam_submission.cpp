/*
 * Builds the answer list sent for an exam and works out what a failed submission means. The checks
 * share one route: a cast tells whether the failure was a server response, then its status code or
 * a value nested in its JSON body decides. A missing step or an unexpected type on that route
 * gives false.
 */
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
    // Answers 5→2 and 3→1 with ids 3, 4, 5 give 5:2, 3:1, 4:null. Only ids without an answer are
    // added, so an empty questionIds adds nothing.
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

namespace {

// The body of an error answer; none for any other failure.
const Json* refusalBody(const std::optional<DataFailed>& failure)
{
    const auto* response = failure ? dynamic_cast<const AppNetworkResponseException*>(failure->error().get()) : nullptr;
    return response && response->data() ? &*response->data() : nullptr;
}

// The value at `path` of nested objects, or none.
const Json* valueAt(const Json* object, std::initializer_list<const char*> path)
{
    // Once a step is missing, object stays null for the remaining keys, so a null start is fine
    // too.
    for (const char* key : path)
        object = object && object->is_object() ? json::presentValue(*object, key) : nullptr;
    return object;
}

} // namespace

bool isAlreadySubmitted(const std::optional<DataFailed>& failure)
{
    const Json* already = valueAt(refusalBody(failure), {"data", "message", "already"});
    // The type is checked first because get<bool>() throws on a value of another type.
    return already && already->is_boolean() && already->get<bool>();
}

bool isExamClosed(const std::optional<DataFailed>& failure)
{
    const Json* field = valueAt(refusalBody(failure), {"metadata", "error", "field"});
    // A field can only come from a failure that is set, so *failure is reached only when there is
    // one.
    return field && field->is_string() && field->get<std::string>() == "exam_id" && isRefusedWith400(*failure) &&
           !isAlreadySubmitted(failure);
}

} // namespace zendor::online_exam
