/*
 * Checks what the exam's time window allows: when a submission is taken, when the answer key may
 * be seen, and that an exam bought while it runs can be taken at once. The tests use the shipped
 * seed, whose exams are placed relative to the server's start-up, so one run finds running, coming
 * and ended exams side by side. Each test signs in with a phone number of its own, because a
 * submission is kept once per account and exam. Requests go through submit and answer, which build
 * the body of the take-exam route.
 */
#include "tests/devserver/dev_server_binary.h"

#include <algorithm>

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

// The shipped seed's exams every account holds: 801 runs (its questions 9101 to 9106), 802 starts
// minutes after start-up, 803 ended, 804 ended long ago (120 questions).
constexpr int runningExam = 801;
constexpr int comingExam = 802;
constexpr int endedExam = 803;
constexpr int longEndedExam = 804;
// For sale, not held: runs from ten minutes before start-up for three hours; questions 9201 to 9204.
constexpr int runningExamForSale = 805;

// The fields that would give a solution away. While an exam runs each must be null or absent in
// the question list and in the answer detail.
constexpr const char* answerKeys[] = {"correct_answer", "answer_text",  "answer_image",
                                      "answer_video",   "answer_audio", "answer_attachment"};

class ExamWindow : public ShippedDevServer {
protected:
    Answer submit(int exam, const Json& answers, const std::string& access)
    {
        // The route expects answer_list as a text that holds JSON, not as a nested array, so the
        // list is dumped on its own before the whole body is.
        return post("exam/take-exam", Json{{"exam_id", exam}, {"answer_list", answers.dump()}}.dump(), access);
    }

    // One entry of the answer list. A null option stands for a question left unanswered.
    static Json answer(std::int64_t question, const Json& option) { return Json{{"id", question}, {"answer", option}}; }
};

// Sends the refused submissions first and a proper one last with the same account. Since the first
// submission is the one that counts, the final 200 shows that no refused list was stored.
TEST_F(ExamWindow, ASubmissionOutsideTheWindowOrForOtherQuestionsIsRefusedAndKeepsNothing)
{
    const std::string access = accessFor("989120030001");
    struct Case {
        const char* name;
        int exam;
        Json answers;
        const char* field;
        std::string detail;
    };
    // The cases outside the window send an empty list, which has no question to object to, so the
    // time alone can cause the refusal. The case with another exam's question also holds the valid
    // 9101: one foreign question refuses the whole list.
    const Case cases[] = {
        {"before the start", comingExam, Json::array(), "exam_id", texts::examClosed},
        {"after the end", endedExam, Json::array(), "exam_id", texts::examClosed},
        {"a question of another exam", runningExam, Json::array({answer(9101, 2), answer(804001, 1)}), "answer_list",
         texts::notExamQuestion},
        {"a question of no exam", runningExam, Json::array({answer(1, 2)}), "answer_list", texts::notExamQuestion},
        {"a question twice", runningExam, Json::array({answer(9101, 2), answer(9101, 3)}), "answer_list",
         texts::fieldHasWrongKind("answer_list")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer refused = submit(c.exam, c.answers, access);
        ASSERT_EQ(refused.status, 400) << refused.body.dump();
        EXPECT_EQ(errorField(refused), c.field);
        EXPECT_EQ(errorDetail(refused), c.detail);
    }
    // None of them was kept: the first proper submission is.
    EXPECT_EQ(get("exam/exam-result/" + std::to_string(runningExam), access).status, 404);
    // Two of the six questions are enough, and one of those is null: a submission need not cover
    // the exam.
    const Answer kept = submit(runningExam, Json::array({answer(9101, 2), answer(9102, nullptr)}), access);
    EXPECT_EQ(kept.status, 200) << kept.body.dump();
    // Repeating a submission is answered with an already mark in the message, not with a field
    // error as in the cases above.
    EXPECT_EQ(submit(runningExam, Json::array(), access).body.at("data").at("message").at("already"), true);
}

// Follows the key through the question list, the sheet and the detail of a running exam, both
// before and after the user submits, then compares with an exam that ended. Submitting alone must
// not reveal the key, as others may still be taking the exam.
TEST_F(ExamWindow, TheAnswerKeyIsGivenOnlyOnceTheExamEnded)
{
    const std::string access = accessFor("989120030002");
    const std::string exam = std::to_string(runningExam);

    const Answer questions = get("exam/exam-test-list/" + exam, access);
    ASSERT_EQ(questions.status, 200) << questions.body.dump();
    ASSERT_EQ(questions.body.at("data").size(), 6U);
    for (const Json& question : questions.body.at("data")) {
        EXPECT_TRUE(question.at("question_text").is_string());
        // value() with a null default accepts a key that is missing as well as one that is null.
        for (const char* key : answerKeys)
            EXPECT_TRUE(question.value(key, Json()).is_null()) << key << " of " << question.at("id");
    }

    // Leaves out 9102 on purpose, so the rows checked below also show that answers are matched by
    // question id and not by their place in the list.
    ASSERT_EQ(submit(runningExam, Json::array({answer(9101, 2), answer(9103, 1)}), access).status, 200);
    // The exam still runs: the sheet shows the user's own answers and no correct one.
    const Answer sheet = get("exam/exam-answer-sheet/" + exam + "?page=1&size=100", access);
    ASSERT_EQ(sheet.status, 200) << sheet.body.dump();
    ASSERT_EQ(sheet.body.at("data").size(), 6U);
    for (const Json& row : sheet.body.at("data"))
        EXPECT_TRUE(row.at("correct_answer").is_null()) << row.dump();
    // Rows follow the exam's question order: row 0 is 9101 and row 2 is 9103, though 9103 was the
    // second answer sent.
    EXPECT_EQ(sheet.body.at("data")[0].at("user_answer"), 2);
    EXPECT_EQ(sheet.body.at("data")[2].at("user_answer"), 1);
    const Answer detail = get("exam/exam-answer-detail/9101", access);
    ASSERT_EQ(detail.status, 200) << detail.body.dump();
    EXPECT_TRUE(detail.body.at("data").at("question_text").is_string());
    for (const char* key : answerKeys)
        EXPECT_TRUE(detail.body.at("data").value(key, Json()).is_null()) << key;
    // Its result is there, the list showing the exam while it runs.
    EXPECT_EQ(get("exam/exam-result/" + exam, access).body.at("data").at("is_entered"), true);

    // An exam that ended shows its key.
    const Answer endedSheet = get("exam/exam-answer-sheet/" + std::to_string(longEndedExam) + "?page=1", access);
    ASSERT_EQ(endedSheet.status, 200) << endedSheet.body.dump();
    // Here the key must be a whole number, so a null or missing correct answer fails for the ended
    // exam.
    for (const Json& row : endedSheet.body.at("data"))
        EXPECT_TRUE(row.at("correct_answer").is_number_integer()) << row.dump();
    const Answer endedDetail = get("exam/exam-answer-detail/804001", access);
    ASSERT_EQ(endedDetail.status, 200) << endedDetail.body.dump();
    EXPECT_TRUE(endedDetail.body.at("data").at("correct_answer").is_number_integer());
    EXPECT_TRUE(endedDetail.body.at("data").at("answer_text").is_string());
}

// Goes through the purchase in the order a user would: find the exam in the store, be refused its
// questions, pay at the gateway, then read the questions and submit.
TEST_F(ExamWindow, ANewAccountBuysTheRunningExamFromTheStoreAndTakesItAtOnce)
{
    const std::string access = accessFor("989120030003");
    const std::string exam = std::to_string(runningExamForSale);
    const Answer store = get("exam/list?page=1&type=public", access);
    ASSERT_EQ(store.status, 200) << store.body.dump();
    const Json& rows = store.body.at("data");
    const auto offered =
        std::find_if(rows.begin(), rows.end(), [](const Json& row) { return row.at("id") == runningExamForSale; });
    // Stops the test before the iterator is read, since reading past the end would be undefined.
    ASSERT_NE(offered, rows.end()) << "on the store's first page";
    EXPECT_EQ(offered->at("is_purchased"), false);
    // Times are UTC texts of one format, so they order as text.
    const std::string now = get("zendor-information/time").body.at("data").get<std::string>();
    // The sale exam opened ten minutes before start-up and runs three hours, so the test has about
    // 170 minutes after start-up before this check would fail.
    EXPECT_LT(offered->at("start_time").get<std::string>(), now);
    EXPECT_GT(offered->at("end_time").get<std::string>(), now);
    // This refusal before the payment gives the later 200 its meaning: the purchase is what opened
    // the exam.
    EXPECT_EQ(get("exam/exam-test-list/" + exam, access).status, 404) << "not the user's before buying";

    const Answer started =
        post("financial/direct-pay",
             Json{{"item_id", runningExamForSale}, {"platform", "app"}, {"pay_type", "webgate"}, {"item_type", "exam"}}
                 .dump(),
             access);
    ASSERT_EQ(started.status, 200) << started.body.dump();
    // The payment must be finished at the gateway before the exam counts as the user's. The
    // returned link carries the outcome and the purchase type back to the app.
    EXPECT_EQ(finishAtGateway(started, "pay"), "zendor://app/purchaseResultPage?result=pass&purchase_type=exam");

    const Answer questions = get("exam/exam-test-list/" + exam, access);
    ASSERT_EQ(questions.status, 200) << questions.body.dump();
    ASSERT_EQ(questions.body.at("data").size(), 4U);
    for (const Json& question : questions.body.at("data"))
        EXPECT_TRUE(question.at("correct_answer").is_null()) << question.at("id");
    // Answers two of the four questions, and the rest may simply be left out of the list.
    const Answer taken = submit(runningExamForSale, Json::array({answer(9201, 3), answer(9203, 1)}), access);
    EXPECT_EQ(taken.status, 200) << taken.body.dump();
    EXPECT_EQ(get("exam/exam-result/" + exam, access).body.at("data").at("is_entered"), true);
}

} // namespace
} // namespace zendor::devserver::test
