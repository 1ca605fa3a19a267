/*
 * Turns the exams a user holds into result lists, score reports and answer sheets. The constructor
 * checks the seed's finished exams against Exams and Catalogue and generates their questions and
 * one set of answers, which all users then share. The public queries pass through canSee() and
 * read questions and answers through questionsOf() and answersOf(), which prefer the finished
 * block and fall back to Exams. Exams and Catalogue are kept by reference, so both must be
 * complete before this object is built and must outlive it.
 */
#include "tools/devserver/exam_results.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "tools/devserver/seed.h"

namespace zendor::devserver {
namespace {

constexpr const char* kMakerGrade = "دوازدهم";
constexpr const char* kMakerField = "ریاضی فیزیک";

std::int64_t requiredSeedInteger(const Json& item, const char* key)
{
    if (!item.is_object() || !item.contains(key) || !item.at(key).is_number_integer())
        throw SeedError(std::string("seed: exam_results.finished[].") + key + " needs an integer");
    return item.at(key).get<std::int64_t>();
}

Json nullable(const std::optional<double>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

// A lesson's balance grows with its percentage around 5000; a development rule only.
std::int64_t lessonBalance(double percentage)
{
    // Wrong answers can push a percentage below zero, and the balance then falls under 5000: 50
    // gives 7000, -25 gives 4000.
    return std::llround(5000 + 40 * percentage);
}

std::chrono::system_clock::time_point parseIsoUtc(const std::string& text)
{
    std::tm utc{};
    strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    // timegm() takes the fields as UTC; mktime() would shift them by the machine's time zone. The
    // text comes from isoUtc(), so the format matches.
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

// The pointer leads into the given answers, so these must stay alive while it is used. A null
// pointer means the question has no entry, whereas an entry left open gives a pointer to a JSON
// null.
const Json* answerFor(const Json& answers, const Json& questionId)
{
    for (const Json& answer : answers)
        if (answer.at("id") == questionId)
            return &answer.at("answer");
    return nullptr;
}

// The exam's own lines of a result, named as the result answer names them.
Json examLines(const Json& row)
{
    return Json{{"id", row.at("id")},
                {"title", row.at("title")},
                {"provider", row.at("owner")},
                {"exam_type", row.at("exam_type")},
                {"description", row.at("description")},
                {"exam_test_count", row.at("exam_test_count")},
                {"negative_point", row.at("negative_point")}};
}

} // namespace

ExamResults::ExamResults(const Json& seed, const Exams& exams, const Catalogue& catalogue)
    : exams_(exams), catalogue_(catalogue)
{
    if (seed.is_null())
        return;
    if (!seed.is_object() || !seed.contains("finished") || !seed.at("finished").is_array())
        throw SeedError("seed: exam_results needs a \"finished\" array");
    for (const Json& item : seed.at("finished")) {
        const std::int64_t examId = requiredSeedInteger(item, "exam_id");
        const std::optional<Json> row = exams.row(examId);
        if (!row)
            throw SeedError("seed: exam_results.finished names an unknown exam");
        Finished finished;
        finished.rank = requiredSeedInteger(item, "rank");
        finished.balance = requiredSeedInteger(item, "balance");
        finished.enteredMinutesAfterStart = static_cast<int>(requiredSeedInteger(item, "entered_minutes_after_start"));
        finished.minutesTaken = static_cast<int>(requiredSeedInteger(item, "minutes_taken"));
        const std::int64_t sourcePackage = requiredSeedInteger(item, "source_package_id");
        // generatedQuestions() dereferences this package without asking again, so the check has to
        // come before that call.
        if (!catalogue.package(sourcePackage))
            throw SeedError("seed: exam_results.finished names an unknown source package");
        if (!item.contains("participant_scores") || !item.at("participant_scores").is_array())
            throw SeedError("seed: exam_results.finished[].participant_scores needs a list");
        for (const Json& score : item.at("participant_scores"))
            finished.participantScores.push_back(score.get<double>());
        finished.questions = generatedQuestions(
            examId, *row, static_cast<int>(requiredSeedInteger(item, "question_count")), sourcePackage);
        // Every sixth left open, every fifth wrong, the others right.
        int n = 0;
        for (const Json& question : finished.questions) {
            ++n;
            const std::int64_t correct = question.at("correct_answer").get<std::int64_t>();
            // The test for six comes first, so question 30 is left open although five divides it
            // too. A wrong answer is the next option, wrapping from 4 to 1: question 5 has the key
            // 2 and gets 3, question 15 has the key 4 and gets 1.
            const Json answer = n % 6 == 0 ? Json(nullptr) : Json(n % 5 == 0 ? correct % 4 + 1 : correct);
            finished.answers.push_back(Json{{"id", question.at("id")}, {"answer", answer}});
        }
        finished_.emplace(examId, std::move(finished));
    }
}

// Ids examId * 1000 + n, the lessons' counts taken in order; every third question was added by
// the exam's maker, the others come from the source package of the catalogue.
Json ExamResults::generatedQuestions(std::int64_t examId, const Json& row, int count, std::int64_t sourcePackage) const
{
    const SeedPackage& package = *catalogue_.package(sourcePackage);
    const Json packageInfo{
        {"id", package.id}, {"title", package.title}, {"category", catalogue_.categoryChain(package.categoryId)}};
    const Json makerInfo{
        {"id", nullptr}, {"title", nullptr}, {"category", {{"grade", kMakerGrade}, {"field", kMakerField}}}};
    std::vector<std::string> lessonOfQuestion;
    // Test counts of 2 and 3 give questions 1 and 2 the first lesson and questions 3 to 5 the
    // second. A lesson without a test_count takes one question.
    for (const Json& lesson : row.value("exam_lessons", Json::array()))
        for (std::int64_t i = 0; i < lesson.value("test_count", std::int64_t{1}); ++i)
            lessonOfQuestion.push_back(lesson.value("lesson_category", std::string()));
    Json questions = Json::array();
    for (int n = 1; n <= count; ++n) {
        // n counts from 1 and the vector from 0; questions past the sum of the lessons' counts get
        // an empty lesson name.
        const std::string lesson = static_cast<std::size_t>(n) <= lessonOfQuestion.size()
                                       ? lessonOfQuestion[static_cast<std::size_t>(n - 1)]
                                       : std::string();
        const std::string number = std::to_string(n);
        // Each option is a JSON object dumped to text, so a reader has to parse that string a
        // second time. The correct option runs 2, 3, 4, 1 and repeats.
        questions.push_back(Json{
            {"id", examId * 1000 + n},
            {"quiz", 90000 + n},
            {"quiz_package", n % 3 == 0 ? makerInfo : packageInfo},
            {"exam", examId},
            {"question_text", "سوال " + number + " درس " + lesson},
            {"question_image", nullptr},
            {"correct_answer", (n * 5) % 4 + 1},
            {"answer_text", "پاسخ تشریحی سوال " + number},
            {"question_attachment", nullptr},
            {"option_1", Json{{"text", "گزینه اول"}}.dump()},
            {"option_2", Json{{"text", "گزینه دوم"}}.dump()},
            {"option_3", Json{{"text", "گزینه سوم"}}.dump()},
            {"option_4", Json{{"text", "گزینه چهارم"}}.dump()},
            {"answer_attachment", nullptr},
            {"lesson_category", lesson},
        });
    }
    return questions;
}

// Holding the exam is required in either case. A running exam opens to a user as soon as there are
// answers, and since a finished exam has answers for everyone, holding it is enough there even
// before its window ends.
bool ExamResults::canSee(UserId user, std::int64_t examId) const
{
    return exams_.isHeld(user, examId) && (exams_.hasEnded(examId) || answersOf(user, examId));
}

// Has to choose its source as answersOf() does, so that the ids in the answers match the ids in
// the questions.
Json ExamResults::questionsOf(std::int64_t examId) const
{
    const auto found = finished_.find(examId);
    return found != finished_.end() ? found->second.questions : exams_.questions(examId);
}

std::optional<Json> ExamResults::answersOf(UserId user, std::int64_t examId) const
{
    // The user is not looked at here: whoever asks gets the generated answers, and a real
    // submission to such an exam is not consulted.
    if (const auto found = finished_.find(examId); found != finished_.end())
        return found->second.answers;
    if (const std::optional<Json> submission = exams_.resultOf(user, examId))
        return submission->at("answers");
    return std::nullopt;
}

std::vector<Json> ExamResults::listed(UserId user, const std::optional<std::string>& search) const
{
    std::vector<Json> rows;
    for (const Json& exam : exams_.heldBy(user, search)) {
        const std::int64_t id = exam.at("id").get<std::int64_t>();
        if (!canSee(user, id))
            continue;
        rows.push_back(Json{{"id", id},
                            {"title", exam.at("title")},
                            {"provider", exam.at("owner")},
                            {"exam_type", exam.at("exam_type")},
                            {"start_time", exam.at("start_time")},
                            {"end_time", exam.at("end_time")},
                            {"is_entered", answersOf(user, id).has_value()}});
    }
    return rows;
}

// Scores the exam lesson by lesson and folds the lessons into one weighted total. A user who held
// an ended exam but gave no answers still gets a result, with null for the counts and scores.
std::optional<Json> ExamResults::result(UserId user, std::int64_t examId) const
{
    if (!canSee(user, examId))
        return std::nullopt;
    // canSee() is true only for an exam the user holds, and Exams lets only known ids be held, so
    // the row exists.
    const Json row = *exams_.row(examId);
    Json result = examLines(row);
    const std::optional<Json> answers = answersOf(user, examId);
    const auto finished = finished_.find(examId);
    const Json scores =
        Exams::score(questionsOf(examId), exams_.negativePoint(examId), answers.value_or(Json::array()));

    Json lessons = Json::array();
    std::int64_t right = 0, wrong = 0, unanswered = 0;
    double weighted = 0, weights = 0;
    for (const Json& lesson : row.value("exam_lessons", Json::array())) {
        Json line{{"lesson_category", lesson.at("lesson_category")},
                  {"test_count", lesson.value("test_count", Json(nullptr))},
                  {"lesson_coefficient", lesson.value("lesson_coefficient", Json(nullptr))}};
        const std::string name = lesson.value("lesson_category", std::string());
        // Without answers, or when no question carries this lesson's name, the line goes out
        // without the score keys and adds nothing to the totals.
        if (answers && scores.contains(name)) {
            const Json& score = scores.at(name);
            const double percentage = score.at("percentage").get<double>();
            line["lesson_score"] = percentage;
            line["lesson_balance"] = lessonBalance(percentage);
            line["total_correct_answer_count"] = score.at("right");
            line["total_wrong_answer_count"] = score.at("wrong");
            line["total_no_answer_count"] = score.at("unanswered");
            right += score.at("right").get<std::int64_t>();
            wrong += score.at("wrong").get<std::int64_t>();
            unanswered += score.at("unanswered").get<std::int64_t>();
            // A missing coefficient weighs 1. A lesson at 50 with coefficient 3 and one at 90 with
            // coefficient 1 give 240 over 4, a total of 60.
            const double coefficient = lesson.value("lesson_coefficient", 1.0);
            weighted += coefficient * percentage;
            weights += coefficient;
        }
        lessons.push_back(std::move(line));
    }
    // Coefficients that add up to nothing give 0 instead of a division by zero; without answers
    // there is no total, which is not the same as a total of 0.
    const std::optional<double> total =
        answers ? std::optional<double>(weights > 0 ? weighted / weights : 0.0) : std::nullopt;
    result["total_correct_answer_count"] = answers ? Json(right) : Json(nullptr);
    result["total_wrong_answer_count"] = answers ? Json(wrong) : Json(nullptr);
    result["total_no_answer_count"] = answers ? Json(unanswered) : Json(nullptr);
    result["total_score"] = nullable(total);
    result["exam_duration"] = row.at("exam_duration");
    result["exam_lessons"] = std::move(lessons);

    Json entered = nullptr;
    Json left = nullptr;
    // The user's own total takes part in the range: with a total of 60 and participant scores of
    // 40 and 85 the worst is 40 and the best 85. After a fresh submission both equal the total.
    std::optional<double> best = total;
    std::optional<double> worst = total;
    if (finished != finished_.end()) {
        const auto start = parseIsoUtc(row.at("start_time").get<std::string>()) +
                           std::chrono::minutes(finished->second.enteredMinutesAfterStart);
        entered = isoUtc(start);
        left = isoUtc(start + std::chrono::minutes(finished->second.minutesTaken));
        for (const double score : finished->second.participantScores) {
            best = std::max(best.value_or(score), score);
            worst = std::min(worst.value_or(score), score);
        }
    } else if (answers) {
        // A submission records no time of entry, so the exam's start stands in for it. The answers
        // came from resultOf() in this branch, as the exam is not in finished_, so the second call
        // has a value too.
        entered = row.at("start_time");
        left = exams_.resultOf(user, examId)->at("submitted_at");
    }
    result["user_exam_start_time"] = entered;
    result["user_exam_end_time"] = left;
    result["field"] = row.at("field");
    result["grade"] = row.at("grade");
    result["is_entered"] = answers.has_value();
    result["max_users_score"] = nullable(best);
    result["min_users_score"] = nullable(worst);
    // A fresh submission is not ranked yet.
    const bool ranked = finished != finished_.end();
    result["balance"] = ranked ? Json(finished->second.balance) : Json(nullptr);
    result["rank"] = ranked ? Json(finished->second.rank) : Json(nullptr);
    return result;
}

std::optional<std::vector<Json>> ExamResults::answerSheet(UserId user, std::int64_t examId) const
{
    if (!canSee(user, examId))
        return std::nullopt;
    const Json answers = answersOf(user, examId).value_or(Json::array());
    // A submission during the exam shows its own answers; the key waits until no submission is
    // taken any more.
    const bool keyPublished = exams_.isKeyPublished(examId);
    std::vector<Json> rows;
    for (const Json& question : questionsOf(examId)) {
        const Json* chosen = answerFor(answers, question.at("id"));
        rows.push_back(
            Json{{"id", question.at("id")},
                 {"user_answer", chosen ? *chosen : Json(nullptr)},
                 {"correct_answer", keyPublished ? question.value("correct_answer", Json(nullptr)) : Json(nullptr)}});
    }
    return rows;
}

// No index leads from a question to its exam, so the held exams are searched one by one and the
// first match is returned. An id from an exam the user cannot see gives none, just like an unknown
// id.
std::optional<Json> ExamResults::answerDetail(UserId user, std::int64_t questionId) const
{
    for (const Json& exam : exams_.heldBy(user, std::nullopt)) {
        const std::int64_t examId = exam.at("id").get<std::int64_t>();
        if (!canSee(user, examId))
            continue;
        // While the key is withheld the question still goes out, with its answer fields set to
        // null.
        for (const Json& question : questionsOf(examId))
            if (question.at("id") == questionId)
                return exams_.isKeyPublished(examId) ? question : withoutAnswerKey(question);
    }
    return std::nullopt;
}

} // namespace zendor::devserver
