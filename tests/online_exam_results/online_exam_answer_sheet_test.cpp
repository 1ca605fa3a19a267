/*
 * Runs the answer sheet page and its controller against a scripted server. The controller fetches
 * an exam's rows in pages of 100 into its paging controller, and the page's list builds one row
 * widget for each. A tap on a row fetches that question and hands a QuestionInfoDialog to a
 * callback, which the later tests replace with a recorder. One state status reports paging,
 * question and package fetches alike, so a test often has to check the request count or the rows
 * beside it. Answers are scripted before the request that needs them, and results are awaited with
 * eventually().
 */
#include "tests/online_exam_results/online_exam_results_fixture.h"

#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/text_label.h"
#include "features/offline_exam/api/presentation/answer_sheet_row.h"
#include "features/online_exam/presentation/online_exam_answer_sheet_page.h"
#include "features/online_exam/presentation/online_exam_answer_sheet_row.h"
#include "tests/test_support/render_to_png.h"

#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace zendor::test {
using namespace zendor::online_exam;
using offline_exam::AnswerCellFill;
using namespace zendor::question_bank;
namespace {

using namespace std::chrono_literals;

// Keeps the controller next to the page, so a test can page, call or inspect it directly while the
// page shows the outcome.
class OnlineExamAnswerSheetTest : public OnlineExamResultsFixture {
protected:
    OnlineExamAnswerSheetPage* openPage(std::optional<LessonHeaders> headers = std::nullopt, qint64 examId = 804)
    {
        navigatorWith({});
        // Replaces the controller of an earlier page, so loadedRows() speaks of the page opened
        // last.
        controller = makeAnswerSheet();
        auto* page =
            new OnlineExamAnswerSheetPage(controller, examId, std::move(headers), appUtil, openQuestionInfoDialog);
        // Setting a parent hides a widget, hence the show() below. No layout sizes the page here,
        // and the list needs a real height to have a scroll range.
        page->setParent(window.get());
        page->setGeometry(window->rect());
        page->show();
        shownPage = page;
        return page;
    }

    // The order is that of the widget tree, so an index stands for a question's place as long as
    // the rows are created in list order.
    static QList<OnlineExamAnswerSheetRow*> rowsOf(QWidget* page)
    {
        return page->findChildren<OnlineExamAnswerSheetRow*>();
    }

    // Rows loaded, built and on show in the page's list.
    qsizetype loadedRows() const
    {
        const qsizetype loaded = controller->pagingController().itemCount();
        // Gives -1 until the visible list has built as many rows as the controller holds, so "not
        // ready" cannot be mistaken for a list of zero rows.
        const bool shown = shownPage && shownPage->list()->isVisible() && shownPage->list()->builtRowCount() == loaded;
        return shown ? loaded : -1;
    }

    std::shared_ptr<OnlineExamAnswerSheetController> controller;
    // Turns null when a test deletes the page, after which loadedRows() gives -1 instead of
    // touching a dead widget.
    QPointer<OnlineExamAnswerSheetPage> shownPage;
};

TEST_F(OnlineExamAnswerSheetTest, PagesOfAHundredEndByTheirCountOrTheirPagination)
{
    struct Case {
        int rows;
        std::optional<std::pair<int, int>> pagination;
        bool last;
    };
    // A page of 37 is short of 100 and ends the list by itself. A full page ends it when the
    // pagination is {1, 1}, but not with {1, 2}, nor without pagination, since more rows may
    // follow.
    for (const Case& c : {Case{37, std::nullopt, true}, Case{100, std::pair{1, 1}, true},
                          Case{100, std::pair{1, 2}, false}, Case{100, std::nullopt, false}}) {
        SCOPED_TRACE(c.rows);
        serveJson(sheetPath(804), listAnswer(sheetRows(1, c.rows), c.pagination));
        // A new controller for each case, because one keeps the exam of its first call and the
        // rows it has loaded.
        auto sheet = makeAnswerSheet();
        sheet->getAnswerSheet(804);
        ASSERT_TRUE(eventually([&] { return sheet->pagingController().itemCount() == c.rows; }));
        EXPECT_EQ(!sheet->pagingController().nextPageKey().has_value(), c.last);
        EXPECT_EQ(server.requests(sheetPath(804)).last().query.queryItemValue(QStringLiteral("size")),
                  QStringLiteral("100"));
    }
}

TEST_F(OnlineExamAnswerSheetTest, TheEndOfTheListAsksForPageTwoOfTheFirstExam)
{
    servePages(sheetPath(804), {{1, listAnswer(sheetRows(1, 100))}, {2, listAnswer(sheetRows(101, 20))}});
    auto* sheetPage = openPage();
    ASSERT_TRUE(eventually([&] { return loadedRows() == 100; }));
    // The other exam id is ignored, but the call still fetches: page one of exam 804 is asked for
    // again and its 100 rows replace the old ones instead of adding to them.
    controller->getAnswerSheet(999, 1);
    EXPECT_EQ(controller->examId(), 804) << "the first call's exam stays";
    // The request count alone would be met as soon as the server is asked, and the status and rows
    // alone could still be those of the first load, so all three are awaited together.
    ASSERT_TRUE(eventually([&] {
        return server.requests(sheetPath(804)).size() == 2 &&
               controller->state().status == OnlineExamAnswerSheetStateStatus::loaded && loadedRows() == 100;
    }));
    auto* scroll = sheetPage->list()->scrollArea();
    // Reaching the bottom is what asks for page two. The rows had to be built first, or there
    // would be no range to scroll through.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(eventually([&] { return loadedRows() == 120; }));
    const RecordedRequest second = server.requests(sheetPath(804)).last();
    EXPECT_EQ(second.query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(second.query.queryItemValue(QStringLiteral("size")), QStringLiteral("100"));
    EXPECT_FALSE(controller->pagingController().nextPageKey()) << "20 rows end it";
    EXPECT_TRUE(server.requests(sheetPath(999)).isEmpty());
}

TEST_F(OnlineExamAnswerSheetTest, ALaterPageWithNothingInItEndsTheList)
{
    servePages(sheetPath(804), {{1, listAnswer(sheetRows(1, 100))}, {2, R"({"data":null})"}});
    auto sheet = makeAnswerSheet();
    sheet->getAnswerSheet(804);
    ASSERT_TRUE(eventually([&] { return sheet->pagingController().itemCount() == 100; }));
    sheet->pagingController().requestNextPage();
    // The status was already loaded after page one, so the second request is part of the
    // condition.
    ASSERT_TRUE(eventually([&] {
        return sheet->state().status == OnlineExamAnswerSheetStateStatus::loaded &&
               server.requests(sheetPath(804)).size() == 2;
    }));
    ASSERT_TRUE(eventually([&] { return !sheet->pagingController().nextPageKey(); }));
    EXPECT_EQ(sheet->pagingController().itemCount(), 100);

    serveJson(sheetPath(805), R"({"data":null})");
    auto empty = makeAnswerSheet();
    empty->getAnswerSheet(805);
    ASSERT_TRUE(eventually([&] { return empty->state().status == OnlineExamAnswerSheetStateStatus::loaded; }));
    // The same body that ends the list as page two leaves page 2 still to be asked for when it is
    // the first page, unlike the short page of 37 rows, which ends it.
    EXPECT_EQ(empty->pagingController().nextPageKey(), 2) << "a first page without rows is not short";
}

TEST_F(OnlineExamAnswerSheetTest, HeadingsWaitUntilEveryQuestionIsListed)
{
    servePages(sheetPath(804), {{1, listAnswer(sheetRows(1, 100))}, {2, listAnswer(sheetRows(101, 50))}});
    // One slot per question, counted from zero. Slot 120 belongs to a row of the second page, and
    // the slots left empty give no heading.
    LessonHeaders headers(150);
    headers[0] = QStringLiteral("ریاضی");
    headers[120] = QStringLiteral("فیزیک");
    auto* sheetPage = openPage(headers);
    ASSERT_TRUE(eventually([&] { return loadedRows() == 100 && !rowsOf(sheetPage).isEmpty(); }));
    // Question 0 is on show and has a header, but only 100 of the 150 questions are listed, so no
    // row may carry a heading yet. The wait above made sure that there are rows to look at.
    for (const auto* row : rowsOf(sheetPage))
        EXPECT_FALSE(row->heading());
    controller->pagingController().requestNextPage();
    ASSERT_TRUE(eventually([&] { return loadedRows() == 150; }));
    ASSERT_TRUE(eventually([&] {
        const auto rows = rowsOf(sheetPage);
        return !rows.isEmpty() && rows.front()->heading() == QStringLiteral("ریاضی");
    }));
    EXPECT_FALSE(sheetPage->showsLoading()) << "a later page keeps the list";
    EXPECT_EQ(sheetPage->headingOf(120), QStringLiteral("فیزیک"));
    EXPECT_FALSE(sheetPage->headingOf(1));

    // The old page goes first, so the window does not hold two sheets at once.
    delete sheetPage;
    serveJson(sheetPath(806), listAnswer(sheetRows(1, 3)));
    sheetPage = openPage(std::nullopt, 806);
    ASSERT_TRUE(eventually([&] { return loadedRows() == 3; }));
    EXPECT_FALSE(sheetPage->headingOf(0)) << "no header list, no headings";
}

TEST_F(OnlineExamAnswerSheetTest, ARowWithoutACorrectAnswerShowsTheChoiceAsUnknownNotWrong)
{
    serveJson(sheetPath(804), listAnswer(R"([{"id":1,"user_answer":2,"correct_answer":3},{"id":2,"user_answer":2},)"
                                         R"({"id":3,"correct_answer":1}])"));
    auto* sheetPage = openPage();
    ASSERT_TRUE(eventually([&] { return rowsOf(sheetPage).size() == 3; }));
    const auto rows = rowsOf(sheetPage);
    // Choice 2 against correct answer 3 colours both cells. Without a correct answer the choice
    // gets a fill of its own, and a correct answer that nobody chose is told apart from one beside
    // a wrong choice.
    EXPECT_EQ(rows[0]->answerRow()->bar()->fillOf(2), AnswerCellFill::wrong);
    EXPECT_EQ(rows[0]->answerRow()->bar()->fillOf(3), AnswerCellFill::correct);
    EXPECT_EQ(rows[1]->answerRow()->bar()->fillOf(2), AnswerCellFill::choiceWithoutCorrect);
    EXPECT_EQ(rows[2]->answerRow()->bar()->fillOf(1), AnswerCellFill::unansweredCorrect);
}

TEST_F(OnlineExamAnswerSheetTest, OnlyTheFirstPageWaitsWithTheWholeBody)
{
    // One handler serves both pages and tells them apart by the query. The delay keeps each fetch
    // open long enough for the loading state to be seen.
    server.answerWith(sheetPath(804), [](const RecordedRequest& request) {
        const bool first = request.query.queryItemValue(QStringLiteral("page")) == QStringLiteral("1");
        ScriptedAnswer answer = ScriptedAnswer::json(200, listAnswer(first ? sheetRows(1, 100) : sheetRows(101, 10)));
        answer.delay = 300ms;
        return answer;
    });
    auto* sheetPage = openPage();
    // Checked straight after opening, before any wait: the page has to start out in its loading
    // state.
    EXPECT_TRUE(sheetPage->showsLoading());
    ASSERT_TRUE(eventually([&] { return loadedRows() == 100; }));
    EXPECT_FALSE(sheetPage->showsLoading());
    auto* bar = sheetPage->list()->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Taken before page two arrives. Ten more rows lengthen the range, and the view must stay at
    // this value instead of following the new end or jumping to the top.
    const int place = bar->value();
    ASSERT_TRUE(eventually([&] { return controller->state().status == OnlineExamAnswerSheetStateStatus::loading; }));
    EXPECT_FALSE(sheetPage->showsLoading());
    ASSERT_TRUE(eventually([&] { return loadedRows() == 110; }));
    // Lets layout work that is still queued run, since that could yet move the scroll bar.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), place) << "the scroll place stays";
}

TEST_F(OnlineExamAnswerSheetTest, ShowsTheSheetInLightAndDark)
{
    serveJson(sheetPath(804), listAnswer(sheetRows(1, 12)));
    LessonHeaders headers(12);
    headers[0] = QStringLiteral("ریاضی");
    headers[7] = QStringLiteral("فیزیک");
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // Set before the page is built, so the page is created under the mode it is drawn in.
        AppThemeProvider::instance().setMode(mode);
        auto* sheetPage = openPage(headers);
        ASSERT_TRUE(eventually([&] { return rowsOf(sheetPage).size() == 12; }));
        QCoreApplication::processEvents();
        // The picture is written out but not compared here; what the test checks is that all 12
        // rows are there in both modes.
        renderToPng(*window, QStringLiteral("online_exam_answer_sheet_") + model::toText(mode));
        delete sheetPage;
    }
    // The theme provider is shared by the whole process, so later tests would otherwise start in
    // dark mode.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

} // namespace
} // namespace zendor::test

namespace zendor::test {
namespace {

// One question of the exam as the answer detail sends it, with the given "quiz_package".
QByteArray detailAnswer(qint64 id, const char* quizPackage)
{
    // The options come in four forms: an object, a text holding an escaped JSON object, null and
    // an empty text. The package is filled in last, so nothing inside it can be taken for a place
    // marker.
    return QStringLiteral(R"({"data":{"id":%1,"quiz":9001,"exam":804,"quiz_package":%2,"question_text":"سوال %1",)"
                          R"("correct_answer":2,"option_1":{"text":"الف"},"option_2":"{\"text\":\"ب\"}",)"
                          R"("option_3":null,"option_4":""}})")
        .arg(id)
        .arg(QString::fromUtf8(quizPackage))
        .toUtf8();
}

const char* kCataloguePackage =
    R"({"id":501,"title":"T","category":{"id":12,"title":"C","parent":{"id":1,"title":"P","parent":null}}})";
const char* kMakerPackage = R"({"id":null,"title":null,"category":{"grade":"G","field":"F"}})";

// Records the dialog requests instead of opening dialogs, so a test can read exactly what a tap
// would show.
class OnlineExamAnswerDetailTest : public OnlineExamAnswerSheetTest {
protected:
    // Leaves shownPage unset, so loadedRows() stays at -1 for these pages; wait on rowsOf()
    // instead.
    OnlineExamAnswerSheetPage* openWithOpener()
    {
        navigatorWith({});
        controller = makeAnswerSheet();
        auto* page =
            new OnlineExamAnswerSheetPage(controller, 804, std::nullopt, appUtil,
                                          [this](QuestionInfoDialog request) { opened.push_back(std::move(request)); });
        page->setParent(window.get());
        page->setGeometry(window->rect());
        page->show();
        return page;
    }

    std::vector<QuestionInfoDialog> opened;
};

TEST_F(OnlineExamAnswerDetailTest, ATappedRowOpensItsQuestionTitledByItsPackage)
{
    struct Case {
        const char* quizPackage;
        QString title;
    };
    // The first title is built from parent P, category C and package title T. The maker's package
    // has no title, so grade and field stand before a fixed Persian phrase, and with no package
    // that phrase stands alone.
    const std::vector<Case> cases{
        {kCataloguePackage, QStringLiteral("P-C - T")},
        {kMakerPackage, QStringLiteral("G - F - سوال اضافه شده توسط سازنده")},
        {"null", QStringLiteral("سوال اضافه شده توسط سازنده")},
    };
    serveJson(sheetPath(804), listAnswer(R"([{"id":31,"user_answer":3,"correct_answer":2}])"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quizPackage);
        serveJson(detailPath(31), detailAnswer(31, c.quizPackage));
        // Without this the request recorded in the round before would satisfy the wait below.
        opened.clear();
        auto* sheetPage = openWithOpener();
        ASSERT_TRUE(eventually([&] { return rowsOf(sheetPage).size() == 1; }));
        rowsOf(sheetPage).front()->answerRow()->bar()->click();
        ASSERT_TRUE(eventually([&] { return opened.size() == 1; }));
        EXPECT_EQ(opened[0].title, c.title);
        // The choice comes from the sheet's row, as the question's own answer does not carry it.
        // The number is the row's place counted from one, not the id 31.
        EXPECT_EQ(opened[0].chosenAnswer, 3);
        EXPECT_EQ(opened[0].number, 1);
        ASSERT_TRUE(opened[0].item);
        EXPECT_EQ(opened[0].item->quiz, 9001);
        EXPECT_EQ(opened[0].item->exam, 804);
        EXPECT_EQ(opened[0].item->option1->text, QStringLiteral("الف"));
        // Option 2 was sent as a text with JSON inside, and must read like the plain object of
        // option 1.
        EXPECT_EQ(opened[0].item->option2->text, QStringLiteral("ب"));
        delete sheetPage;
    }
}

TEST_F(OnlineExamAnswerDetailTest, ASecondTapDuringAFetchIsIgnoredAndAFailureIsSaid)
{
    serveJson(sheetPath(804), listAnswer(sheetRows(1, 2)));
    server.answerWith(detailPath(1), [](const RecordedRequest&) {
        ScriptedAnswer answer = ScriptedAnswer::json(200, detailAnswer(1, kMakerPackage));
        answer.delay = 300ms;
        return answer;
    });
    auto* sheetPage = openWithOpener();
    ASSERT_TRUE(eventually([&] { return rowsOf(sheetPage).size() == 2; }));
    rowsOf(sheetPage)[0]->answerRow()->bar()->click();
    ASSERT_TRUE(eventually([&] { return rowsOf(sheetPage)[0]->showsLoading(); }));
    EXPECT_FALSE(rowsOf(sheetPage)[1]->showsLoading());
    // The first fetch is still held open by its delay, so this tap must be dropped: no request for
    // question 2 may have reached the server once the first dialog is recorded.
    rowsOf(sheetPage)[1]->answerRow()->bar()->click();
    ASSERT_TRUE(eventually([&] { return opened.size() == 1; }));
    EXPECT_TRUE(server.requests(detailPath(2)).isEmpty());
    EXPECT_EQ(opened[0].number, 1);

    // The status is 200, but an id that is not a number makes the answer unreadable, which has to
    // count as a failure.
    server.answerWith(detailPath(2),
                      [](const RecordedRequest&) { return ScriptedAnswer::json(200, R"({"data":{"id":"x"}})"); });
    // The same row that was ignored before now fetches, so the block lasts no longer than the
    // fetch that caused it.
    rowsOf(sheetPage)[1]->answerRow()->bar()->click();
    ASSERT_TRUE(eventually(
        [&] { return controller->state().status == OnlineExamAnswerSheetStateStatus::failedAnswerDetails; }));
    ASSERT_TRUE(eventually([&] {
        // Searches the whole window and not just the page, so the message is found wherever in the
        // window it is shown.
        for (const auto* label : window->findChildren<QLabel*>())
            if (label->text() == online_exam_result_texts::loadFailed)
                return true;
        return false;
    })) << "a failed question is said, not silent";
    EXPECT_FALSE(rowsOf(sheetPage)[1]->showsLoading());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(OnlineExamAnswerDetailTest, ThePackageLookupSendsItsThreeIdsAndPricesInToman)
{
    const QString path = api(QStringLiteral("exam/exam-quiz-package-result"));
    serveJson(path, R"({"data":{"id":501,"title":"T","price":12,"category":{"id":12,"title":"C","parent":null}}})");
    auto lookup = makeAnswerSheet();
    std::vector<OnlineExamAnswerSheetStateStatus> statuses;
    // The loading status has passed by the time awaitTask() returns, so it can be seen only by
    // recording each state as it is reported.
    lookup->listen(lookup.get(),
                   [&statuses](const OnlineExamAnswerSheetState& state) { statuses.push_back(state.status); });
    awaitTask(lookup->getExamPackageDetails(12, 804, 501));
    ASSERT_EQ(lookup->state().status, OnlineExamAnswerSheetStateStatus::loadedPackageDetails);
    ASSERT_TRUE(lookup->state().packageDetail);
    // The server's 12 becomes 12000, a factor of one thousand.
    EXPECT_EQ(lookup->state().packageDetail->price, 12000);
    const Json body = Json::parse(server.requests(path).last().body.toStdString());
    // The call takes category, exam and package in that order. Three different values make a
    // swapped pair show up here.
    EXPECT_EQ(body, (Json{{"quiz_pack_id", 501}, {"exam_id", 804}, {"category_id", 12}}));

    serveJson(path, R"({"data":null})");
    awaitTask(lookup->getExamPackageDetails(12, 804, 501));
    EXPECT_EQ(lookup->state().status, OnlineExamAnswerSheetStateStatus::failedPackageDetails)
        << "an answer without a package fails";
    // Lets state reports that are still queued reach the listener before the list is searched.
    QCoreApplication::processEvents();
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), OnlineExamAnswerSheetStateStatus::loadingPackageDetails),
              statuses.end());
}

} // namespace
} // namespace zendor::test
