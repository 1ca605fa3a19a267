/*
 * Lets a signed-in user browse exams, fetch the questions of a running one, hand in answers and
 * read the results. services.exams decides who holds an exam, whether it is running and what
 * becomes of a submission, while one ExamResults object made at registration answers the result
 * routes. Exam lists pass through marked, which adds the user's own purchase and cart data to each
 * row.
 */
#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "tools/devserver/api/api_families.h"
#include "tools/devserver/api_error.h"
#include "tools/devserver/envelope.h"
#include "tools/devserver/exam_results.h"
#include "tools/devserver/paging.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

namespace {

// Serves as both the default and the upper limit of the answer sheet's page size; the other lists
// here pass no size to pageOfRows.
constexpr int answerSheetPageSize = 100;

std::optional<std::string> requestedSearch(const Call& call)
{
    // Keeps an absent search apart from an empty one, leaving it to the service what each means.
    if (!call.request().has_param("search"))
        return std::nullopt;
    return call.request().get_param_value("search");
}

std::string requestedType(const Call& call)
{
    // The type is required: an absent one becomes "" and fails the same check as an unknown one.
    const std::string type = call.request().has_param("type") ? call.request().get_param_value("type") : "";
    if (type != "public" && type != "private")
        throw ApiError(badRequest, texts::fieldHasWrongKind("type"), "type");
    return type;
}

// The user's marks: bought, and the cart row holding the exam.
Json marked(Json row, const Services& services, UserId user)
{
    // row is a copy, so one user's marks do not end up in the rows it came from.
    const std::int64_t id = row.at("id").get<std::int64_t>();
    const std::optional<std::int64_t> cartRow = services.carts.rowOf(user, {item_type::exam, id});
    row["item_cart_id"] = cartRow ? Json(*cartRow) : Json(nullptr);
    row["is_purchased"] = services.exams.isHeld(user, id);
    row["is_added_to_cart"] = cartRow.has_value();
    return row;
}

Reply pageOf(const std::vector<Json>& rows, std::size_t page, const Services& services, UserId user)
{
    return pageOfRows(rows.size(), page, [&](std::size_t i) { return marked(rows[i], services, user); });
}

// Declared ahead of its definition because the result routes below already call it.
std::int64_t examIdOf(const Call& call);

// The answer sheet's page size: 100 at most.
int requestedSize(const Call& call)
{
    if (!call.request().has_param("size"))
        return answerSheetPageSize;
    const std::string text = call.request().get_param_value("size");
    // At most three digits get through, and the || below stops before std::stoi when this fails,
    // so stoi never meets an empty, non-numeric or overlong text. "100" passes, "0" and "101" fail
    // the range test, and "1000" already fails here. The unsigned char parameter matters because
    // std::isdigit is undefined for negative values.
    const bool digits = !text.empty() && text.size() < 4 &&
                        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!digits || std::stoi(text) < 1 || std::stoi(text) > answerSheetPageSize)
        throw ApiError(badRequest, texts::fieldHasWrongKind("size"), "size");
    return std::stoi(text);
}

void registerExamResultApi(Router& router, Services& services)
{
    // The handlers capture this pointer by value, so the object lives as long as one of them does.
    auto results = std::make_shared<const ExamResults>(services.seed.examResults, services.exams, services.catalogue);
    router.add(Method::get, "exam/exam-result", Access::signedIn, [results](const Call& call) {
        const std::size_t page = pageParameter(call.request());
        const std::vector<Json> rows = results->listed(call.user(), requestedSearch(call));
        return pageOfRows(rows.size(), page, [&](std::size_t i) { return rows[i]; });
    });
    router.add(Method::get, "exam/exam-result/(\\d+)", Access::signedIn, [results](const Call& call) {
        const std::optional<Json> result = results->result(call.user(), examIdOf(call));
        if (!result)
            throw ApiError(404, texts::examNotFound);
        return ok(*result);
    });
    router.add(Method::get, "exam/exam-answer-sheet/(\\d+)", Access::signedIn, [results](const Call& call) {
        // Page and size are checked before the sheet is looked up, so a bad value is reported even
        // when the exam is unknown.
        const std::size_t page = pageParameter(call.request());
        const std::size_t size = requestedSize(call);
        const auto rows = results->answerSheet(call.user(), examIdOf(call));
        if (!rows)
            throw ApiError(404, texts::examNotFound);
        return pageOfRows(
            rows->size(), page, [&](std::size_t i) { return (*rows)[i]; }, size);
    });
    router.add(Method::get, "exam/exam-answer-detail/(\\d+)", Access::signedIn, [results](const Call& call) {
        const std::optional<Json> question = results->answerDetail(call.user(), examIdOf(call));
        if (!question)
            throw ApiError(404, texts::examNotFound);
        return ok(*question);
    });
}

std::int64_t examIdOf(const Call& call)
{
    return call.pathId();
}

// answer_list: a text holding [{"id": integer, "answer": 1..4 or null}, ...], each question once.
Json validatedAnswers(const Json& body)
{
    // Makes the error without throwing it, so each check below shows its own throw.
    const auto refused = [](const char* key) { return ApiError(badRequest, texts::fieldHasWrongKind(key), key); };
    if (!body.contains("exam_id") || !asInteger(body.at("exam_id")))
        throw refused("exam_id");
    const auto text = body.find("answer_list");
    if (text == body.end() || !text->is_string())
        throw refused("answer_list");
    // The list is JSON text inside a JSON string, hence the second parse. Text that does not parse
    // and JSON that is not an array are refused alike.
    const std::optional<Json> list = parseStrictJson(text->get_ref<const std::string&>());
    if (!list || !list->is_array())
        throw refused("answer_list");
    std::set<std::int64_t> questions;
    for (const Json& entry : *list) {
        const std::optional<std::int64_t> id =
            entry.is_object() && entry.contains("id") ? asInteger(entry.at("id")) : std::nullopt;
        // An entry without "answer" must not pass for one whose answer is null, which is allowed.
        // The text "missing" takes its place because it is neither null nor an integer and so
        // fails the next test.
        const Json answer = id && entry.contains("answer") ? entry.at("answer") : Json("missing");
        const std::optional<std::int64_t> option = asInteger(answer);
        const bool answerOk = answer.is_null() || (option && *option >= 1 && *option <= 4);
        // insert returns false in second for an id already seen, so answering question 7 twice
        // refuses the whole list. The test of id has to stay first, since insert dereferences it.
        if (!id || !answerOk || !questions.insert(*id).second)
            throw refused("answer_list");
    }
    return *list;
}

} // namespace

void registerExamApi(Router& router, Services& services)
{
    router.add(Method::get, "exam/list", Access::signedIn, [&services](const Call& call) {
        const std::string type = requestedType(call);
        const std::size_t page = pageParameter(call.request());
        return pageOf(services.exams.offered(type, requestedSearch(call)), page, services, call.user());
    });
    router.add(Method::get, "user-purchases/exam/list", Access::signedIn, [&services](const Call& call) {
        const std::size_t page = pageParameter(call.request());
        return pageOf(services.exams.heldBy(call.user(), requestedSearch(call)), page, services, call.user());
    });
    router.add(Method::get, "exam/exam-test-list/(\\d+)", Access::signedIn, [&services](const Call& call) {
        const std::int64_t examId = examIdOf(call);
        // Holding is tested before running, so a user without the exam is not told whether it is
        // running.
        if (!services.exams.isHeld(call.user(), examId))
            throw ApiError(404, texts::examNotFound);
        if (!services.exams.isRunning(examId))
            throw ApiError(badRequest, texts::examNotRunning);
        // The handler strips its own copy, which leaves the service's questions whole. The key has
        // to go before the reply because the exam is still running.
        Json questions = services.exams.questions(examId);
        for (Json& question : questions)
            question = withoutAnswerKey(std::move(question));
        return ok(std::move(questions));
    });
    router.add(Method::post, "exam/take-exam", Access::signedIn, [&services](const Call& call) {
        const Json body = call.jsonObject();
        const Json answers = validatedAnswers(body);
        // Relies on validatedAnswers having refused a body whose exam_id is absent or no integer;
        // only after that call does the optional surely hold a value.
        const std::int64_t examId = *asInteger(body.at("exam_id"));
        if (!services.exams.isHeld(call.user(), examId))
            throw ApiError(404, texts::examNotFound);
        switch (services.exams.submit(call.user(), examId, answers)) {
        case ExamSubmission::kept:
            return ok(Json{{"exam_id", examId}});
        case ExamSubmission::already:
            // A repeated submission is answered with {"data": {"message": {"already": true}}}
            // under the badRequest status, so a client can tell it from a faulty answer list.
            return Reply{badRequest, Json{{"data", {{"message", {{"already", true}}}}}}};
        case ExamSubmission::foreignQuestion:
            throw ApiError(badRequest, texts::notExamQuestion, "answer_list");
        // Leaves the switch for the throw after it, so that each path through the handler returns
        // or throws.
        case ExamSubmission::closed:
            break;
        }
        throw ApiError(badRequest, texts::examClosed, "exam_id");
    });
    registerExamResultApi(router, services);
}

} // namespace zendor::devserver
