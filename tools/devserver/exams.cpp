#include "tools/devserver/exams.h"

#include <algorithm>
#include <ctime>

#include "tools/devserver/seed.h"

namespace zendor::devserver {
namespace {

// The list row's keys, in the order the API sends them; the window and the marks are added.
constexpr const char* kCopiedKeys[] = {"id",
                                       "owner",
                                       "title",
                                       "description",
                                       "exam_duration",
                                       "exam_basis",
                                       "exam_type",
                                       "participant_count",
                                       "exam_price_per_participant",
                                       "negative_point",
                                       "exam_test_count",
                                       "exam_lessons",
                                       "field",
                                       "grade"};

const Json& requiredKey(const Json& item, const char* key)
{
    if (!item.is_object() || !item.contains(key))
        throw SeedError(std::string("seed: exams.list[] needs \"") + key + "\"");
    return item.at(key);
}

std::int64_t requiredInteger(const Json& item, const char* key)
{
    const Json& value = requiredKey(item, key);
    if (!value.is_number_integer())
        throw SeedError(std::string("seed: exams.list[].") + key + " is not an integer");
    return value.get<std::int64_t>();
}

std::string requiredText(const Json& item, const char* key)
{
    const Json& value = requiredKey(item, key);
    if (!value.is_string())
        throw SeedError(std::string("seed: exams.list[].") + key + " is not a text");
    return value.get<std::string>();
}

} // namespace

std::string isoUtc(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

Exams::Exams(const Json& seed, std::chrono::system_clock::time_point startedAt)
{
    if (seed.is_null())
        return;
    if (!seed.is_object() || !seed.contains("list") || !seed.at("list").is_array())
        throw SeedError("seed: exams needs a \"list\" array");
    for (const Json& item : seed.at("list")) {
        Exam exam;
        exam.id = requiredInteger(item, "id");
        exam.type = requiredText(item, "exam_type");
        const auto startsIn = std::chrono::minutes(requiredInteger(item, "starts_in_minutes"));
        const auto window = std::chrono::minutes(requiredInteger(item, "window_minutes"));
        exam.answer = Json::object();
        for (const char* key : kCopiedKeys) {
            exam.answer[key] = item.contains(key) ? item.at(key) : Json(nullptr);
            if (std::string_view(key) == "description") {
                exam.answer["start_time"] = isoUtc(startedAt + startsIn);
                exam.answer["end_time"] = isoUtc(startedAt + startsIn + window);
            }
        }
        exams_.push_back(std::move(exam));
    }
    if (seed.contains("granted")) {
        for (const Json& id : seed.at("granted")) {
            if (!id.is_number_integer() || !exists(id.get<std::int64_t>()))
                throw SeedError("seed: exams.granted names an unknown exam");
            granted_.push_back(id.get<std::int64_t>());
        }
    }
}

bool Exams::matches(const Exam& exam, const std::optional<std::string>& search)
{
    if (!search)
        return true;
    const auto holds = [&search](const Json& value) {
        return value.is_string() && value.get<std::string>().find(*search) != std::string::npos;
    };
    return holds(exam.answer.at("title")) || holds(exam.answer.at("owner"));
}

std::vector<Json> Exams::offered(const std::string& type, const std::optional<std::string>& search) const
{
    std::vector<Json> rows;
    for (const Exam& exam : exams_) {
        if (exam.type == type && matches(exam, search))
            rows.push_back(exam.answer);
    }
    return rows;
}

std::vector<Json> Exams::heldBy(UserId user, const std::optional<std::string>& search) const
{
    std::vector<Json> rows;
    for (const Exam& exam : exams_) {
        if (isHeld(user, exam.id) && matches(exam, search))
            rows.push_back(exam.answer);
    }
    return rows;
}

bool Exams::isHeld(UserId, std::int64_t examId) const
{
    return std::find(granted_.begin(), granted_.end(), examId) != granted_.end();
}

bool Exams::exists(std::int64_t examId) const
{
    return std::any_of(exams_.begin(), exams_.end(), [examId](const Exam& exam) { return exam.id == examId; });
}

} // namespace zendor::devserver
