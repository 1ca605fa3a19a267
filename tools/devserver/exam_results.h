#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/accounts.h"
#include "tools/devserver/catalogue.h"
#include "tools/devserver/exams.h"
#include "tools/devserver/json.h"

namespace zendor::devserver {

// The results of the online exams: computed from a user's submission, or, for the seed's
// "exam_results.finished" exams, from answers every account gave (generated with the
// questions: "question_count" spread over the exam's lessons in order). Only those carry a
// rank and a balance; their "participant_scores" give the best and worst score.
class ExamResults {
public:
    // Throws SeedError for a malformed block; none seeds no finished exam.
    ExamResults(const Json& seed, const Exams& exams, const Catalogue& catalogue);

    // The user's exams that ended or that the user submitted, as the results list shows them.
    std::vector<Json> listed(UserId user, const std::optional<std::string>& search) const;
    // The result of one exam the user holds; none for an exam the user cannot see.
    std::optional<Json> result(UserId user, std::int64_t examId) const;
    // The exam's questions with the user's answer, and the correct one once the exam's key is
    // published (Exams::isKeyPublished); none as result() gives none.
    std::optional<std::vector<Json>> answerSheet(UserId user, std::int64_t examId) const;
    // One question of an exam the user may see, with "quiz", "exam" and "quiz_package"; its
    // answer only once the exam's key is published.
    std::optional<Json> answerDetail(UserId user, std::int64_t questionId) const;

private:
    struct Finished {
        std::int64_t rank = 0;
        std::int64_t balance = 0;
        std::vector<double> participantScores;
        int enteredMinutesAfterStart = 0;
        int minutesTaken = 0;
        Json questions = Json::array();
        Json answers = Json::array(); // [{"id", "answer"}], as a submission holds them
    };

    Json generatedQuestions(std::int64_t examId, const Json& row, int count, std::int64_t sourcePackage) const;
    bool canSee(UserId user, std::int64_t examId) const;
    Json questionsOf(std::int64_t examId) const;
    std::optional<Json> answersOf(UserId user, std::int64_t examId) const;

    const Exams& exams_;
    const Catalogue& catalogue_;
    std::map<std::int64_t, Finished> finished_;
};

} // namespace zendor::devserver
