#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/devserver/accounts.h"
#include "tools/devserver/clock.h"
#include "tools/devserver/json.h"
#include "tools/devserver/money.h"

namespace zendor::devserver {

// What became of a submission.
enum class ExamSubmission {
    kept,
    already, // the user's first one is kept
    closed, // not started, or ended longer ago than the grace
    foreignQuestion, // an answer names a question the exam does not hold
};

// The online exams, seeded from the seed's "exams" object. Their windows are minutes relative to
// the server's clock at start-up, so a fresh server always has one running, one coming and one
// ended. Every account holds the exams of "granted" and those it bought.
class Exams {
public:
    // How long after an exam's end the answers sent at time-up may still arrive. The answer key
    // is shown only once this has passed too, so nobody submits after reading it.
    static constexpr std::chrono::seconds submissionGrace{10};

    // Throws SeedError for a malformed "exams" object; none seeds no exams. The server's clock
    // reads `startedAt` now and moves on as `clock` does.
    Exams(const Json& seed, std::chrono::system_clock::time_point startedAt, Clock clock = systemClock());

    // The exams of one type ("public" or "private") whose title or owner holds `search`, in
    // seed order, each as the list answers show it (without the user's marks).
    std::vector<Json> offered(const std::string& type, const std::optional<std::string>& search) const;
    // The user's exams, searched the same way.
    std::vector<Json> heldBy(UserId user, const std::optional<std::string>& search) const;
    bool isHeld(UserId user, std::int64_t examId) const;
    bool exists(std::int64_t examId) const;
    // The price of taking part; none for an unknown exam.
    std::optional<Toman> price(std::int64_t examId) const;
    // A bought exam: the user holds it from now on. False for an unknown exam.
    bool grant(UserId user, std::int64_t examId);

    // The server's clock: this machine's moved by the start-up offset.
    std::chrono::system_clock::time_point now() const;
    // Whether now lies inside the exam's window; false for an unknown exam.
    bool isRunning(std::int64_t examId) const;
    // Whether the exam's window is over; false for an unknown exam.
    bool hasEnded(std::int64_t examId) const;
    // Whether the exam's answer key may be shown: its end and the grace are over; false for an
    // unknown exam.
    bool isKeyPublished(std::int64_t examId) const;
    // The exam as the lists show it (without the user's marks); none for an unknown exam.
    std::optional<Json> row(std::int64_t examId) const;
    // The questions of "exams.questions.<id>" as the question list sends them.
    Json questions(std::int64_t examId) const;
    // Keeps and scores the user's first submission: while the exam runs or within the grace
    // after its end; answers only to the exam's own questions.
    ExamSubmission submit(UserId user, std::int64_t examId, const Json& answers);
    // The exam's negative point; 0 for an unknown exam or one without.
    std::int64_t negativePoint(std::int64_t examId) const;
    // Per lesson name: "right", "wrong", "unanswered", "total" and "percentage", where every
    // `negativePoint` wrong answers take one right one away (each wrong one when it is below 1).
    static Json score(const Json& questions, std::int64_t negativePoint, const Json& answers);
    // The kept result of the user's submission: answers, scores per lesson and "submitted_at".
    std::optional<Json> resultOf(UserId user, std::int64_t examId) const;

private:
    struct Exam {
        std::int64_t id = 0;
        std::string type;
        Json answer; // the list row
        std::chrono::system_clock::time_point start;
        std::chrono::system_clock::time_point end;
        Json questions = Json::array();
        std::int64_t negativePoint = 0;
        Toman price = 0;
    };
    using UserExam = std::pair<UserId, std::int64_t>;

    const Exam* find(std::int64_t examId) const;

    static bool matches(const Exam& exam, const std::optional<std::string>& search);

    std::vector<Exam> exams_;
    std::vector<std::int64_t> granted_;
    const std::chrono::system_clock::time_point startedAt_;
    const Clock clock_;
    const std::chrono::steady_clock::time_point clockAtStart_;
    mutable std::mutex holdersLock_;
    std::set<UserExam> bought_;
    mutable std::mutex submissionsLock_;
    std::map<UserExam, Json> submissions_;
};

// The question without its correct option and its explained answer, as it may be shown before
// the exam's end.
Json withoutAnswerKey(Json question);

// "2026-01-01T08:00:00Z".
std::string isoUtc(std::chrono::system_clock::time_point time);

} // namespace zendor::devserver
