#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/accounts.h"
#include "tools/devserver/json.h"

namespace zendor::devserver {

// The online exams, seeded from the seed's "exams" object. Their windows are minutes relative to
// the server's clock at start-up, so a fresh server always has one running, one coming and one
// ended. Every account holds the exams of "granted".
class Exams {
public:
    // Throws SeedError for a malformed "exams" object; none seeds no exams.
    Exams(const Json& seed, std::chrono::system_clock::time_point startedAt);

    // The exams of one type ("public" or "private") whose title or owner holds `search`, in
    // seed order, each as the list answers show it (without the user's marks).
    std::vector<Json> offered(const std::string& type, const std::optional<std::string>& search) const;
    // The user's exams, searched the same way.
    std::vector<Json> heldBy(UserId user, const std::optional<std::string>& search) const;
    bool isHeld(UserId user, std::int64_t examId) const;
    bool exists(std::int64_t examId) const;

    // The server's clock: this machine's moved by the start-up offset.
    std::chrono::system_clock::time_point now() const;
    // Whether now lies inside the exam's window; false for an unknown exam.
    bool isRunning(std::int64_t examId) const;
    // Whether the exam's window is over; false for an unknown exam.
    bool hasEnded(std::int64_t examId) const;
    // The exam as the lists show it (without the user's marks); none for an unknown exam.
    std::optional<Json> row(std::int64_t examId) const;
    // The questions of "exams.questions.<id>" as the question list sends them.
    Json questions(std::int64_t examId) const;
    // Keeps the user's first submission and scores it; false for every later one.
    bool submit(UserId user, std::int64_t examId, const Json& answers);
    // Per lesson name: "right", "wrong", "unanswered", "total" and "percentage", with the negative
    // point (three wrong answers take one right one away when it is above 0).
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
    };

    const Exam* find(std::int64_t examId) const;

    static bool matches(const Exam& exam, const std::optional<std::string>& search);

    std::vector<Exam> exams_;
    std::vector<std::int64_t> granted_;
    std::chrono::system_clock::duration offset_{};
    mutable std::mutex submissionsLock_;
    std::map<std::pair<UserId, std::int64_t>, Json> submissions_;
};

// "2026-01-01T08:00:00Z".
std::string isoUtc(std::chrono::system_clock::time_point time);

} // namespace zendor::devserver
