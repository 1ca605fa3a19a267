/*
 * Covers a finished offline exam from its wording to its pages: score and date texts, the share
 * text, the colours and headings of the answer sheet, and the screens that show, save, share and
 * delete it. scoredResult builds the exam that most of these tests start from. The page tests put
 * it on a route or into the fixture's preferences, drive the screens by key events, clicks and
 * press, and then look at the page pointers, the stored list and the controller state. Navigation
 * and dialogs finish asynchronously, so a plain push, goBack or click is followed by settle before
 * anything is checked.
 */
#include "core/base/detached_task.h"
#include "core/utils/share_sheet.h"
#include "core/widget/package_list_item.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_colors.h"
#include "features/offline_exam/api/presentation/answer_sheet_row.h"
#include "features/offline_exam/api/presentation/lesson_result_card.h"
#include "features/offline_exam/data/offline_exam_results_store.h"
#include "features/offline_exam/presentation/offline_exam_result_list_item.h"
#include "features/offline_exam/presentation/offline_exam_result_texts.h"
#include "tests/offline_exam/exam_fixtures.h"
#include "tests/offline_exam/exam_pages_fixture.h"
#include "tests/test_support/render_to_png.h"

namespace zendor {
using namespace zendor::offline_exam;
namespace {

// Builds an exam of four questions in two lessons, or of two questions when lessons is 1. The
// scores and counts are set by hand and not worked out from the answers, so tests may rely on
// these exact numbers but not on their adding up.
OfflineExamResultPtr scoredResult(const QString& major, int minute, std::optional<qint64> definedDuration = 30,
                                  int lessons = 2)
{
    // The last argument is the weight that the share text prints: 2 for the first lesson and 1 for
    // the second.
    std::vector<std::shared_ptr<OfflineExamLessonModel>> courses{test::examLesson(1, 2, 2)};
    if (lessons > 1)
        courses.push_back(test::examLesson(3, 2, 1));
    auto result = test::examOf(courses, 3, definedDuration);
    result->testTakerName = QStringLiteral("سارا");
    result->eduLevelMajor = major;
    result->duration = QStringLiteral("00:12:05");
    result->correct = 2;
    result->wrong = 1;
    result->noAnswer = 1;
    result->totalScore = 43.75;
    // The minute is padded to two digits, so 1 gives 09:01:07. It is also what tells two results
    // of the same major apart, so tests that save several pass different minutes.
    result->startTime =
        ExamStartTime::fromIsoText(QStringLiteral("2026-12-16T09:%1:07").arg(minute, 2, 10, QChar('0')));
    // Maps a question id to the chosen option. Question 4 has no entry and so counts as
    // unanswered, while option 3 for question 2 is the wrong choice that the answer sheet test
    // looks for.
    result->answers = OfflineExamAnswers{{1, 1}, {2, 3}, {3, 1}};
    const QStringList names{QStringLiteral("ریاضی"), QStringLiteral("فیزیک")};
    for (std::size_t i = 0; i < result->courses->size(); ++i) {
        auto& lesson = *result->courses->at(i);
        // Only two names exist, so a third lesson would need a third name here.
        lesson.name = names[int(i)];
        lesson.score = i == 0 ? 50.0 : -12.5;
        lesson.correct = 1;
        lesson.wrong = 1;
        lesson.noAnswer = 0;
        // The answer sheet test finds the lesson and package names again in the title of the
        // question info, which joins major, lesson and package.
        for (const auto& item : *lesson.testItems) {
            item->courseName = lesson.name;
            item->testPackageName = QStringLiteral("بسته یک");
            item->item->questionText = QStringLiteral("کدام گزینه درست است؟");
        }
    }
    return result;
}

// Scores get two decimals and the percent sign in front, even before a minus. A missing score or
// date gives an empty string and not a placeholder.
TEST(OfflineExamResultTextsTest, ScoresDatesAndTimes)
{
    EXPECT_EQ(formatPercentScore(43.75), QStringLiteral("% 43.75"));
    EXPECT_EQ(formatPercentScore(-12.5), QStringLiteral("% -12.50"));
    EXPECT_EQ(formatPercentScore(std::nullopt), QString());
    // 21 March 2026 is the first day of the Persian year 1405, so a conversion that is off by one
    // day would show up as a date in 1404.
    const auto start = ExamStartTime::fromIsoText(QStringLiteral("2026-03-21T08:04:09"));
    EXPECT_EQ(formatResultDate(start), QStringLiteral("1405/01/01"));
    EXPECT_EQ(formatResultTime(start), QStringLiteral("08:04:09"));
    EXPECT_EQ(formatResultDateTime(start), QStringLiteral("1405/01/01 - 08:04:09"));
    EXPECT_EQ(formatResultDate(std::nullopt), QString());
}

// An exam with a defined duration names those minutes and leaves out the time spent; without one,
// the time spent takes that place.
TEST(OfflineExamResultTextsTest, ShareTextGivesTheDefinedMinutesOrTheTimeSpent)
{
    const QString timed = offlineExamShareText(*scoredResult("m", 1, 30), 2);
    // The number is the second argument, not something read from the result. 16 December 2026
    // becomes 1405/09/25 in the Persian calendar.
    EXPECT_TRUE(timed.startsWith(QStringLiteral("نام آزمون: شماره 2\nتاریخ و ساعت: 1405/09/25 - 09:01:07")));
    EXPECT_TRUE(timed.contains(QStringLiteral("\nمدت آزمون: 30 دقیقه\n")));
    EXPECT_FALSE(timed.contains(QStringLiteral("زمان صرف شده")));
    EXPECT_TRUE(timed.contains(QStringLiteral("\nنمره کل: 43.75\nنمره منفی: 3")));
    EXPECT_TRUE(timed.contains(QStringLiteral("\n\nریاضی (2)\nتعداد کل سوال: 2")));
    EXPECT_TRUE(timed.contains(QStringLiteral("\n\nفیزیک (1)")));
    // Scores in the shared text have no percent sign, unlike those of formatPercentScore, but keep
    // the two decimals: -12.5 is written as -12.50.
    EXPECT_TRUE(timed.contains(QStringLiteral("\nنمره: -12.50")));
    EXPECT_TRUE(timed.endsWith(QStringLiteral("\n\nتوسط سارا برگزار شد")));

    // The one lesson still has weight 2, yet its name is followed directly by the line break: a
    // weight says something only beside other lessons.
    const QString untimedSingle = offlineExamShareText(*scoredResult("m", 1, std::nullopt, 1), 1);
    EXPECT_TRUE(untimedSingle.contains(QStringLiteral("\nزمان صرف شده: 00:12:05\n")));
    EXPECT_TRUE(untimedSingle.contains(QStringLiteral("\n\nریاضی\nتعداد کل سوال: 2")));
    EXPECT_FALSE(untimedSingle.contains(QStringLiteral("ریاضی (")));
}

class SavedResultsTest : public test::ExamPagesFixture {
protected:
    OfflineExamResultPtr save(const QString& major, int minute)
    {
        auto result = scoredResult(major, minute);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and so cannot
        // stand in a function that returns one.
        EXPECT_TRUE(saveOfflineExamResult(*preferences, result, AccountSession::current()));
        return result;
    }
};

// The number is the 1-based place of a result within its own major, in the order of saving. The
// result of minute 3 is the third one saved but the second of A, so it gets 2.
TEST_F(SavedResultsTest, TheShareNumberIsTheCardNumberInItsMajor)
{
    // With nothing stored there are no groups, and the result counts as the first.
    EXPECT_EQ(savedResultNumber(*scoredResult("A", 1), groupOfflineExamResultsByMajor(*preferences)), 1);
    save("A", 1);
    save("B", 2);
    const auto third = save("A", 3);
    const auto groups = groupOfflineExamResultsByMajor(*preferences);
    EXPECT_EQ(savedResultNumber(*third, groups), 2);
    // C has no group yet, so this result would be its first and gets 1. The next one differs: A
    // has a group but no result of minute 9, and 0 says that it was not found.
    EXPECT_EQ(savedResultNumber(*scoredResult("C", 3), groups), 1);
    EXPECT_EQ(savedResultNumber(*scoredResult("A", 9), groups), 0);
}

TEST(AnswerSheetRowTest, CellsAreFilledByTheChoiceAndTheCorrectAnswer)
{
    using Fill = AnswerCellFill;
    // A decision table with one row per situation. With answer 3 and correct answer 2, cell 2 is
    // correct, cell 3 is wrong and the others stay neutral; without any answer, cell 2 becomes
    // unansweredCorrect instead.
    const struct {
        std::optional<qint64> answer;
        std::optional<qint64> correct;
        // False stands for a question whose data is absent. The choice is then still marked, but
        // as choiceWithoutCorrect, since it cannot be judged.
        bool item;
        // Options count from 1 and this array from 0, hence the option - 1 in the check.
        std::array<Fill, 4> cells;
    } cases[] = {
        {std::nullopt, 2, true, {Fill::neutral, Fill::unansweredCorrect, Fill::neutral, Fill::neutral}},
        {2, 2, true, {Fill::neutral, Fill::correct, Fill::neutral, Fill::neutral}},
        {3, 2, true, {Fill::neutral, Fill::correct, Fill::wrong, Fill::neutral}},
        {3, std::nullopt, false, {Fill::neutral, Fill::neutral, Fill::choiceWithoutCorrect, Fill::neutral}},
        {std::nullopt, std::nullopt, false, {Fill::neutral, Fill::neutral, Fill::neutral, Fill::neutral}},
    };
    // An absent answer or correct option is printed as -1 in the failure message, which no real
    // option uses.
    for (const auto& c : cases)
        for (int option = 1; option <= 4; ++option)
            EXPECT_EQ(answerCellFill(option, c.answer, c.correct, c.item), c.cells[option - 1])
                << "answer " << c.answer.value_or(-1) << " correct " << c.correct.value_or(-1) << " option " << option;

    // The values are in ARGB order with full opacity. choiceWithoutCorrect is checked in both
    // themes because it turns from dark on light to light on dark.
    const AppColors light = AppColors::forMode(ThemeMode::light);
    const AppColors dark = AppColors::forMode(ThemeMode::dark);
    EXPECT_EQ(answerCellColor(Fill::neutral, light), QColor::fromRgba(0xFFF5F5F5));
    EXPECT_EQ(answerCellColor(Fill::correct, dark), QColor::fromRgba(0xFF206969));
    EXPECT_EQ(answerCellColor(Fill::wrong, light), QColor::fromRgba(0xFFFF2163));
    EXPECT_EQ(answerCellColor(Fill::unansweredCorrect, dark), QColor::fromRgba(0xFF00549D));
    EXPECT_EQ(answerCellColor(Fill::choiceWithoutCorrect, light), QColor::fromRgba(0xFF00214D));
    EXPECT_EQ(answerCellColor(Fill::choiceWithoutCorrect, dark), QColor::fromRgba(0xFFEAEFF4));
}

// There is one entry per question, in the order of the exam. An entry has a name only where the
// lesson name changes from the question before, and is nullopt otherwise.
TEST(AnswerSheetRowTest, HeadingsFollowTheQuestionsOfTheExam)
{
    // A lesson named `name` holding the questions `ids`; the exam's order is given apart.
    const auto lesson = [](const QString& name, std::vector<qint64> ids) {
        auto l = std::make_shared<OfflineExamLessonModel>();
        l->name = name;
        l->questionsCount = qint64(ids.size());
        // The list starts out unset, so it must be given an empty value before anything can be
        // pushed into it.
        l->testItems = OfflineExamItems{};
        for (const qint64 id : ids)
            l->testItems->push_back(test::examItem(id, 1));
        return l;
    };
    using Headers = std::vector<std::optional<QString>>;
    const std::optional<QString> none;
    // In the second case questions 1 and 2 belong to A, 3 and 4 to B, and 5 to A again, so A is
    // headed twice. In the third case two lessons share the name A, and the second gets no heading
    // of its own.
    const struct {
        const char* name;
        std::vector<std::shared_ptr<OfflineExamLessonModel>> lessons;
        std::vector<qint64> order;
        Headers expected;
    } cases[] = {
        {"lesson by lesson",
         {lesson("A", {1, 2}), lesson("B", {3, 4, 5})},
         {1, 2, 3, 4, 5},
         {"A", none, "B", none, none}},
        {"one lesson around another",
         {lesson("A", {1, 2, 5}), lesson("B", {3, 4})},
         {1, 2, 3, 4, 5},
         {"A", none, "B", none, "A"}},
        {"lessons of one name run on",
         {lesson("A", {1}), lesson("A", {2}), lesson("C", {3})},
         {1, 2, 3},
         {"A", none, "C"}},
        {"a question of no lesson takes its course", {lesson("A", {1})}, {1, 9}, {"A", "x"}},
        {"a lesson without a name heads nothing", {lesson("", {1}), lesson("B", {2})}, {1, 2}, {none, "B"}},
    };
    for (const auto& c : cases) {
        OfflineExamResultModel result;
        result.courses = c.lessons;
        result.testItems = OfflineExamItems{};
        for (const qint64 id : c.order) {
            auto item = test::examItem(id, 1);
            // A fallback that shows up only for question 9, which no lesson lists. Question 1
            // carries it too but is headed A, so the name of the lesson wins over the course name
            // of the item.
            item->courseName = QStringLiteral("x");
            result.testItems->push_back(item);
        }
        EXPECT_EQ(answerSheetHeaders(result), c.expected) << c.name;
    }
    // A result with neither lessons nor questions gives an empty list and must not fail on the
    // unset fields.
    EXPECT_EQ(answerSheetHeaders(OfflineExamResultModel()), Headers{});
}

// Keeps what an opened page closes with.
QCoro::Task<> keepResult(QCoro::Task<QVariant> opened, std::shared_ptr<QVariant> returned)
{
    *returned = co_await std::move(opened);
}

class OfflineExamResultPageTest : public test::ExamPagesFixture {
protected:
    // Opens the page and returns it by reference. The reference is good only while the page is
    // open; once it may have closed, check resultPage instead.
    OfflineExamResultPage& open(const OfflineExamResultPtr& result, bool saved)
    {
        // The arguments go by position, first the result and then whether it is already saved.
        // std::any keeps the exact type, so passing another pointer type or an int for the flag
        // would not be read back as these.
        navigator->pushNamed(routes::offlineExamResult, RouteArgumentList{std::any(result), std::any(saved)});
        settle();
        return *resultPage;
    }
    // nullopt means that no list is held under the key, which differs from an empty list.
    std::optional<QStringList> stored() { return preferences->getStringList(preference_keys::offlineExamResults); }
};

// An unsaved result offers saving only; sharing and deleting belong to a stored one. Leaving by
// Escape first raises a question, and Yes both saves and closes.
TEST_F(OfflineExamResultPageTest, AFreshResultIsSavedBeforeThePageCloses)
{
    auto& page = open(scoredResult("A", 1), false);
    EXPECT_NE(page.saveButton(), nullptr);
    EXPECT_EQ(page.shareButton(), nullptr);
    EXPECT_EQ(page.deleteButton(), nullptr);
    const QList<TextLabel*> scores = page.findChildren<TextLabel*>(QStringLiteral("percentScore"));
    ASSERT_FALSE(scores.empty());
    EXPECT_EQ(scores.front()->text(), QStringLiteral("% 43.75"));
    // The direction is fixed so that the percent sign and a minus keep their places within a
    // right-to-left interface.
    EXPECT_EQ(scores.front()->layoutDirection(), Qt::LeftToRight);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(resultPage.data(), &escape);
    settle();
    ASSERT_EQ(overlays(), 1);
    QAbstractButton* yes = dialogButton(OfflineExamResultPage::kYes);
    ASSERT_NE(yes, nullptr);
    // Two clicks with no settle between them act as a hasty double click. The size check at the
    // end proves that the result is still stored once.
    yes->click();
    yes->click();
    settle();
    EXPECT_FALSE(resultPage);
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->size(), 1);
}

TEST_F(OfflineExamResultPageTest, AFailedSaveKeepsThePageAndTellsTheUser)
{
    // A plain string where a list belongs makes saveOfflineExamResult refuse, which gives a
    // failing save without touching the disk. It has to be in place before Yes is pressed.
    preferences->setForAccount(AccountSession::current(), preference_keys::offlineExamResults,
                               QStringLiteral("not a list"));
    auto& page = open(scoredResult("A", 1), false);
    page.openSaveDialog();
    settle();
    press(dialogButton(OfflineExamResultPage::kYes));
    EXPECT_TRUE(resultPage);
    EXPECT_EQ(navigator->currentContent(), resultPage.data());
    // Comparing the whole list also proves that the message appears exactly once.
    EXPECT_EQ(snackBars, QStringList{OfflineExamResultPage::kSaveFailed});
}

// A stored result has nothing to lose, so going back closes the page without a question. Deleting
// it closes the page too and hands the result to whoever opened the route.
TEST_F(OfflineExamResultPageTest, ASavedResultClosesOnBackAndHandsBackItsDeletion)
{
    auto result = scoredResult("A", 1);
    ASSERT_TRUE(saveOfflineExamResult(*preferences, result, AccountSession::current()));
    auto& page = open(result, true);
    EXPECT_EQ(page.saveButton(), nullptr);
    ASSERT_NE(page.shareButton(), nullptr);
    ASSERT_NE(page.deleteButton(), nullptr);
    page.goBack();
    settle();
    EXPECT_FALSE(resultPage);
    EXPECT_EQ(overlays(), 0);

    const auto returned = std::make_shared<QVariant>();
    RouteArgumentList arguments{std::any(result), std::any(true)};
    // The wait for the page's return value runs detached, because this test must go on to press
    // the buttons that end it. The value is shared, so both the coroutine and the test can reach
    // it.
    startDetached(keepResult(navigator->pushNamedForResult(routes::offlineExamResult, std::move(arguments)), returned));
    settle();
    press(resultPage->deleteButton());
    press(dialogButton(OfflineExamResultPage::kYes));
    EXPECT_FALSE(resultPage);
    // Shared pointers compare by address, so this asks for the very object that was passed in and
    // not an equal copy.
    EXPECT_EQ(returned->value<OfflineExamResultPtr>(), result);
    // After the last deletion the key still holds a list, now an empty one.
    EXPECT_TRUE(stored()->isEmpty());
}

TEST_F(OfflineExamResultPageTest, TheAnswerSheetHeadsLessonsAndOpensTheQuestionInfo)
{
    auto& page = open(scoredResult("دوازدهم", 1), true);
    press(page.answerSheetLink());
    ASSERT_TRUE(sheetPage);
    // Questions 1 and 2 belong to the first lesson and 3 and 4 to the second, so only the first
    // and third rows have a heading.
    const CourseHeaders expected{QStringLiteral("ریاضی"), std::nullopt, QStringLiteral("فیزیک"), std::nullopt};
    EXPECT_EQ(sheetHeaders, expected);
    ASSERT_EQ(sheetPage->rows().size(), 4u);
    EXPECT_NE(sheetPage->rows()[0]->titleLabel(), nullptr);
    EXPECT_EQ(sheetPage->rows()[1]->titleLabel(), nullptr);
    // Row index 1 is question 2, answered with option 3. The info request below must therefore
    // carry answer 3 and the 1-based number 2.
    EXPECT_EQ(sheetPage->rows()[1]->bar()->fillOf(3), AnswerCellFill::wrong);
    press(sheetPage->rows()[1]->bar());
    ASSERT_EQ(infoRequests.size(), 1u);
    EXPECT_EQ(infoRequests[0].title, QStringLiteral("دوازدهم - ریاضی - بسته یک"));
    EXPECT_EQ(infoRequests[0].chosenAnswer, 3);
    EXPECT_EQ(infoRequests[0].context, sheetPage.data());
    EXPECT_EQ(infoRequests[0].number, 2);

    // One heading for four rows does not match, and then no row gets a title, not even the first.
    OfflineExamAnswerSheetPage mismatched(scoredResult("A", 1), CourseHeaders{QStringLiteral("x")},
                                          [](const question_bank::QuestionInfoDialog&) {});
    for (AnswerSheetRow* row : mismatched.rows())
        EXPECT_EQ(row->titleLabel(), nullptr);
}

// Stands in for the platform's share sheet: it keeps the text and reports success at once, so a
// test can read what would have been shared.
class CapturedShareSheet final : public ShareSheet {
public:
    QCoro::Task<ShareOutcome> share(QString text, QString) override
    {
        texts.append(text);
        co_return ShareOutcome::shared;
    }
    QStringList texts;
};

TEST_F(OfflineExamResultPageTest, SharingNumbersTheResultAsItsCard)
{
    auto sheet = std::make_shared<CapturedShareSheet>();
    installShareSheet(sheet);
    ASSERT_TRUE(saveOfflineExamResult(*preferences, scoredResult("A", 1), AccountSession::current()));
    // Being the second result of its major, it must be shared as number 2, the same number that
    // savedResultNumber gives.
    const auto second = scoredResult("A", 2);
    ASSERT_TRUE(saveOfflineExamResult(*preferences, second, AccountSession::current()));
    press(open(second, true).shareButton());
    // Called before the next ASSERT, since a failing one returns from the test at once and would
    // skip this line.
    installShareSheet(nullptr);
    ASSERT_EQ(sheet->texts.size(), 1);
    EXPECT_TRUE(sheet->texts[0].startsWith(QStringLiteral("نام آزمون: شماره 2\n")));
}

// Walks the saved results as a user does: the list of majors, then the results of one major, then
// a single result. The helpers build on each other, so openList comes before openMajor, and
// openMajor before deleteShown or numbers.
class SavedResultListsTest : public test::ExamPagesFixture {
protected:
    OfflineExamResultPtr save(const QString& major, int minute, const QString& taker)
    {
        auto result = scoredResult(major, minute);
        result->testTakerName = taker;
        EXPECT_TRUE(saveOfflineExamResult(*preferences, result, AccountSession::current()));
        return result;
    }
    void openList()
    {
        navigator->pushNamed(QStringLiteral("/results"));
        settle();
    }
    QStringList titles()
    {
        QStringList list;
        for (PackageListItem* card : listPage->cards())
            list << card->accessibleName();
        return list;
    }
    // Takes a 0-based card index. A failing ASSERT leaves only this helper, not the test that
    // called it.
    void openMajor(int index)
    {
        listPage->cards().at(std::size_t(index))->tap();
        settle();
        ASSERT_TRUE(subListPage);
    }
    // Opens the result at the 0-based index, presses delete and confirms. Afterwards the result
    // page is gone, and subListPage may be too if this was the last result of its major.
    void deleteShown(int index)
    {
        press(subListPage->items().at(std::size_t(index)));
        ASSERT_TRUE(resultPage);
        press(resultPage->deleteButton());
        press(dialogButton(OfflineExamResultPage::kYes));
    }
    QStringList numbers()
    {
        QStringList list;
        for (OfflineExamResultListItem* item : subListPage->items())
            list << item->numberLabel()->text();
        return list;
    }
};

// B is saved between two results of A, so the groups cannot simply be runs of neighbours. A comes
// first because its first result does.
TEST_F(SavedResultListsTest, ResultsAreGroupedByMajorInTheOrderOfTheirFirstResult)
{
    save("A", 1, "a1");
    save("B", 2, "b1");
    save("A", 3, "a2");
    openList();
    EXPECT_EQ(titles(), (QStringList{"A", "B"}));
    openMajor(0);
    EXPECT_EQ(subListPage->title()->text(), QStringLiteral("A"));
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("شماره 1"), QStringLiteral("شماره 2")}));
}

TEST_F(SavedResultListsTest, DeletingTheOnlyResultOfAMajorClosesItsListAndTheMajorGoes)
{
    save("A", 1, "a1");
    save("B", 2, "b1");
    openList();
    // Index 1 is B, whose only result is deleted next. With nothing left to show, the sub list
    // closes as well and the list of majors is on top again.
    openMajor(1);
    deleteShown(0);
    EXPECT_FALSE(subListPage);
    EXPECT_EQ(navigator->currentContent(), listPage.data());
    EXPECT_EQ(titles(), QStringList{"A"});
}

TEST_F(SavedResultListsTest, DeletingOneOfThreeRenumbersTheRestAndTheGroupsFollowTheStore)
{
    save("A", 1, "a1");
    save("A", 2, "a2");
    save("A", 3, "a3");
    openList();
    // Held across the deletion on purpose: the result list inside this older state must shrink
    // from three to two as well, so it is shared and not a frozen copy.
    const auto groupsBefore = listController->state().groups;
    openMajor(0);
    deleteShown(1);
    ASSERT_TRUE(subListPage);
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("شماره 1"), QStringLiteral("شماره 2")}));
    EXPECT_EQ(groupsBefore->front().results->size(), 2u);
    const auto groups = listController->state().groups;
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 1u);
    QStringList takers;
    for (const auto& result : *groups->front().results)
        takers << result->testTakerName.value_or("");
    // a2 is gone and a3 has moved from number 3 to number 2; the numbers are places, not stored
    // values.
    EXPECT_EQ(takers, (QStringList{"a1", "a3"}));
}

TEST_F(SavedResultListsTest, AResultSavedWhileTheListIsOpenShowsAtOnce)
{
    save("A", 1, "a1");
    openList();
    ASSERT_EQ(titles(), QStringList{"A"});
    // Through the result page, as an exam's result is kept.
    navigator->pushNamed(routes::offlineExamResult, RouteArgumentList{std::any(scoredResult("B", 2)), std::any(false)});
    settle();
    ASSERT_TRUE(resultPage);
    // The result is unsaved, so going back raises the save question that is answered with Yes
    // below.
    resultPage->goBack();
    settle();
    press(dialogButton(OfflineExamResultPage::kYes));
    EXPECT_FALSE(resultPage);
    EXPECT_EQ(navigator->currentContent(), listPage.data());
    EXPECT_EQ(titles(), (QStringList{"A", "B"}));

    // Another account's preferences are not this list's.
    QTemporaryDir elsewhere;
    // Uses the same service name and the current account but its own folder. A save there must not
    // make this list show major C.
    auto other = test::awaitTask(AppPreferences::initPreferences({elsewhere.filePath("p.json"), service}));
    ASSERT_TRUE(saveOfflineExamResult(*other, scoredResult("C", 3), AccountSession::current()));
    settle();
    EXPECT_EQ(titles(), (QStringList{"A", "B"}));
}

TEST_F(SavedResultListsTest, ASingleLessonResultOpensWithoutItsWeight)
{
    // The lesson is saved with weight 2, but the page opened from the list holds a result whose
    // lesson has none.
    auto single = scoredResult("A", 1, 30, 1);
    ASSERT_TRUE(saveOfflineExamResult(*preferences, single, AccountSession::current()));
    openList();
    openMajor(0);
    press(subListPage->items().at(0));
    ASSERT_TRUE(resultPage);
    EXPECT_FALSE(resultPage->result()->courses->front()->weight);
}

TEST_F(SavedResultListsTest, NothingSavedShowsTheEmptyText)
{
    openList();
    EXPECT_TRUE(listPage->showsEmptyText());
    EXPECT_TRUE(listPage->cards().empty());
}

// Renders four screens in each theme, eight pictures in all. Nothing is compared here; the
// pictures are for looking at.
TEST_F(SavedResultListsTest, Screens)
{
    save("دوازدهم - ریاضی", 1, "سارا");
    save("یازدهم - تجربی", 2, "علی");
    save("دوازدهم - ریاضی", 3, "سارا");
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        openList();
        test::renderToPng(window, QStringLiteral("offline_results_groups_%1").arg(theme));
        openMajor(0);
        test::renderToPng(window, QStringLiteral("offline_results_sub_list_%1").arg(theme));
        press(subListPage->items().at(0));
        test::renderToPng(window, QStringLiteral("offline_result_saved_%1").arg(theme));
        press(resultPage->answerSheetLink());
        test::renderToPng(window, QStringLiteral("offline_answer_sheet_%1").arg(theme));
        // The predicate keeps no route, so the second theme starts from a fresh root page instead
        // of stacking on the pages of the first.
        navigator->pushNamedAndRemoveUntil(QStringLiteral("/"), [](const RouteSettings&) { return false; });
        settle();
    }
}

} // namespace
} // namespace zendor
