/*
 * Keeps the online exams of the seed, decides who holds them and whether their windows are open,
 * and takes and scores submissions. The constructor lays out each window from startedAt and builds
 * the row that the lists later copy; exams_ and granted_ do not change after it and are read
 * without a lock. What users do while the server runs goes into bought_ and submissions_, each
 * behind its own mutex. The checks of time go through now(), which follows the given clock.
 */
#include "tools/devserver/exams.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "tools/devserver/seed.h"
#include "tools/devserver/seed_fields.h"
#include "tools/devserver/text_search.h"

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

// What gives a question's answer away.
constexpr const char* kAnswerKeys[] = {"correct_answer", "answer_text",  "answer_image",
                                       "answer_video",   "answer_audio", "answer_attachment"};

// An empty list of answers passes, so a blank submission is accepted. Each answer needs an id,
// since at() throws without one.
bool holdsOnly(const Json& questions, const Json& answers)
{
    return std::all_of(answers.begin(), answers.end(), [&questions](const Json& answer) {
        return std::any_of(questions.begin(), questions.end(),
                           [&answer](const Json& question) { return question.value("id", Json()) == answer.at("id"); });
    });
}

} // namespace

// Works on its own copy and nulls the keys instead of removing them, so the question keeps its
// shape; keys it lacks are not added.
Json withoutAnswerKey(Json question)
{
    for (const char* key : kAnswerKeys)
        if (question.contains(key))
            question[key] = nullptr;
    return question;
}

std::string isoUtc(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // gmtime_r() fills the local struct, where gmtime() may share one buffer among the threads
    // that answer requests.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// clockAtStart_ is read through clock_, so clock_ has to be declared before it in the class. The
// order of the blocks matters too: questions and granted name exams that the list must have added
// already.
Exams::Exams(const Json& seed, std::chrono::system_clock::time_point startedAt, Clock clock)
    : startedAt_(startedAt), clock_(std::move(clock)), clockAtStart_(clock_())
{
    if (seed.is_null())
        return;
    if (!seed.is_object() || !seed.contains("list") || !seed.at("list").is_array())
        throw SeedError("seed: exams needs a \"list\" array");
    const Json& listed = seed.at("list");
    for (std::size_t index = 0; index < listed.size(); ++index) {
        const Json& item = listed[index];
        Exam exam;
        exam.id = requiredInteger(item, "id");
        const std::optional<Toman> price =
            seed_fields::optionalAmount(item, "exam_price_per_participant", seed_fields::element("exams.list", index));
        exam.price = price.value_or(0);
        exam.type = requiredText(item, "exam_type");
        const auto startsIn = std::chrono::minutes(requiredInteger(item, "starts_in_minutes"));
        const auto window = std::chrono::minutes(requiredInteger(item, "window_minutes"));
        // A start of -30 and a window of 60 make an exam that began half an hour before startedAt
        // and ends half an hour after it.
        exam.start = startedAt + startsIn;
        exam.end = startedAt + startsIn + window;
        if (item.contains("negative_point") && item.at("negative_point").is_number_integer())
            exam.negativePoint = item.at("negative_point").get<std::int64_t>();
        exam.answer = Json::object();
        for (const char* key : kCopiedKeys) {
            exam.answer[key] = item.contains(key) ? item.at(key) : Json(nullptr);
            if (std::string_view(key) == "exam_price_per_participant" && price)
                exam.answer[key] = thousandsOfToman(*price);
            if (std::string_view(key) == "description") {
                exam.answer["start_time"] = isoUtc(startedAt + startsIn);
                exam.answer["end_time"] = isoUtc(startedAt + startsIn + window);
            }
        }
        exams_.push_back(std::move(exam));
    }
    if (seed.contains("questions")) {
        const Json& questions = seed.at("questions");
        if (!questions.is_object())
            throw SeedError("seed: exams.questions is not an object");
        for (const auto& [key, list] : questions.items()) {
            // JSON object keys are texts, so the id is compared as text: "7" finds exam 7, while
            // "07" finds none and throws.
            auto found = std::find_if(exams_.begin(), exams_.end(),
                                      [&key](const Exam& exam) { return std::to_string(exam.id) == key; });
            if (found == exams_.end() || !list.is_array())
                throw SeedError("seed: exams.questions names an unknown exam or holds no list");
            found->questions = list;
        }
    }
    if (seed.contains("granted")) {
        for (const Json& id : seed.at("granted")) {
            // These exams are held by every user, as isHeld() looks through granted_ before it
            // looks at the user.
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
        return value.is_string() && holdsSearch(value.get<std::string>(), *search);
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

bool Exams::isHeld(UserId user, std::int64_t examId) const
{
    if (std::find(granted_.begin(), granted_.end(), examId) != granted_.end())
        return true;
    const std::lock_guard lock(holdersLock_);
    return bought_.contains({user, examId});
}

std::optional<Toman> Exams::price(std::int64_t examId) const
{
    const Exam* exam = find(examId);
    return exam ? std::optional<Toman>(exam->price) : std::nullopt;
}

bool Exams::grant(UserId user, std::int64_t examId)
{
    // Refusing unknown ids keeps each held id tied to an exam, which ExamResults::result() relies
    // on when it dereferences the row.
    if (!exists(examId))
        return false;
    const std::lock_guard lock(holdersLock_);
    bought_.insert({user, examId});
    return true;
}

std::int64_t Exams::negativePoint(std::int64_t examId) const
{
    const Exam* exam = find(examId);
    return exam ? exam->negativePoint : 0;
}

bool Exams::exists(std::int64_t examId) const
{
    return std::any_of(exams_.begin(), exams_.end(), [examId](const Exam& exam) { return exam.id == examId; });
}

// The pointer stays valid because exams_ is not changed after the constructor.
const Exams::Exam* Exams::find(std::int64_t examId) const
{
    const auto found =
        std::find_if(exams_.begin(), exams_.end(), [examId](const Exam& exam) { return exam.id == examId; });
    return found == exams_.end() ? nullptr : &*found;
}

// Only the distance the clock has moved counts, not what it reads: 90 minutes on the clock since
// the constructor put now() 90 minutes after startedAt.
std::chrono::system_clock::time_point Exams::now() const
{
    return startedAt_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(clock_() - clockAtStart_);
}

bool Exams::isRunning(std::int64_t examId) const
{
    const Exam* exam = find(examId);
    const auto at = now();
    // Both ends are excluded: at the exact start the exam is not running yet, and at the exact end
    // hasEnded() takes over.
    return exam && at > exam->start && at < exam->end;
}

bool Exams::hasEnded(std::int64_t examId) const
{
    const Exam* exam = find(examId);
    return exam && now() >= exam->end;
}

bool Exams::isKeyPublished(std::int64_t examId) const
{
    const Exam* exam = find(examId);
    // The same bound as in submit(), so the key appears at the moment from which submissions are
    // refused.
    return exam && now() >= exam->end + submissionGrace;
}

std::optional<Json> Exams::row(std::int64_t examId) const
{
    const Exam* exam = find(examId);
    return exam ? std::optional<Json>(exam->answer) : std::nullopt;
}

Json Exams::questions(std::int64_t examId) const
{
    const Exam* exam = find(examId);
    return exam ? exam->questions : Json::array();
}

// Groups the questions by lesson and counts over the questions, not the answers, so a question
// without an answer still adds to the total.
Json Exams::score(const Json& questions, std::int64_t negativePoint, const Json& answers)
{
    Json lessons = Json::object();
    for (const Json& question : questions) {
        // value() throws when the key holds another type than the default, so the text is asked
        // for only after the check; a null category falls into the group with the empty name.
        const std::string lesson = question.value("lesson_category", Json("")).is_string()
                                       ? question.value("lesson_category", std::string())
                                       : std::string();
        Json& row = lessons[lesson];
        if (row.is_null())
            row = Json{{"right", 0}, {"wrong", 0}, {"unanswered", 0}, {"total", 0}};
        row["total"] = row["total"].get<int>() + 1;
        const Json* chosen = nullptr;
        for (const Json& answer : answers) {
            if (answer.at("id") == question.at("id"))
                chosen = &answer.at("answer");
        }
        // An explicit null counts like a missing entry. Values are compared as JSON, so the text
        // "2" is wrong where the key is the number 2, and so is an answer to a question without a
        // key.
        if (!chosen || chosen->is_null())
            row["unanswered"] = row["unanswered"].get<int>() + 1;
        else if (question.contains("correct_answer") && question.at("correct_answer") == *chosen)
            row["right"] = row["right"].get<int>() + 1;
        else
            row["wrong"] = row["wrong"].get<int>() + 1;
    }
    for (auto& [name, row] : lessons.items()) {
        const double right = row["right"].get<int>();
        const double wrong = row["wrong"].get<int>();
        const double total = row["total"].get<int>();
        // As many wrong answers as negativePoint cancel one right answer: with 6 right, 3 wrong, 1
        // open and a negativePoint of 3 the percentage is (6 - 1) * 100 / 10 = 50. It drops below
        // zero when the penalty outweighs the right answers.
        const double penalty = wrong / static_cast<double>(std::max<std::int64_t>(negativePoint, 1));
        row["percentage"] = total > 0 ? (right - penalty) * 100.0 / total : 0.0;
    }
    return lessons;
}

ExamSubmission Exams::submit(UserId user, std::int64_t examId, const Json& answers)
{
    const Exam* exam = find(examId);
    if (!exam)
        return ExamSubmission::closed;
    const UserExam key{user, examId};
    // Held from the check to the store, so that of two submissions arriving at once just one is
    // kept.
    const std::lock_guard lock(submissionsLock_);
    // Asked before the time, so a second attempt after the exam reports already rather than
    // closed.
    if (submissions_.contains(key))
        return ExamSubmission::already;
    const auto at = now();
    // Late submissions are taken until submissionGrace after the end, though isRunning() is false
    // by then.
    if (at <= exam->start || at >= exam->end + submissionGrace)
        return ExamSubmission::closed;
    if (!holdsOnly(exam->questions, answers))
        return ExamSubmission::foreignQuestion;
    submissions_[key] = Json{{"answers", answers},
                             {"lessons", score(exam->questions, exam->negativePoint, answers)},
                             {"submitted_at", isoUtc(at)}};
    return ExamSubmission::kept;
}

std::optional<Json> Exams::resultOf(UserId user, std::int64_t examId) const
{
    const std::lock_guard lock(submissionsLock_);
    const auto found = submissions_.find(std::make_pair(user, examId));
    if (found == submissions_.end())
        return std::nullopt;
    // A copy made under the lock, so the caller can read it after the lock is gone.
    return found->second;
}

} // namespace zendor::devserver
