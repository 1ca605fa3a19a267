/*
 * Exercises the online exam feature from JSON records up to the two list controllers. The plain
 * tests build values directly and check decoding, the clock, the card widget and the countdown
 * text. The fixture tests script an answer on the loopback server, call the repository or a
 * controller, and then check both the resulting state and the requests the server recorded. An
 * answer has to be scripted before the call that fetches it. Tasks are awaited, while list loads
 * are polled until the expected state appears. Countdown tests move the device time and the timer
 * clock separately.
 */
#include "tests/online_exam/online_exam_lists_fixture.h"

#include "core/network/app_exception.h"
#include "core/utils/date_time.h"
#include "core/utils/money.h"
#include "features/online_exam/data/online_exam_list_model.h"
#include "features/online_exam/presentation/exam_countdown.h"
#include "features/online_exam/presentation/online_exam_list_item.h"
#include "features/store/api/presentation/cart_page_result.h"
#include "tests/test_support/await_task.h"

#include <gtest/gtest.h>

namespace zendor::test {
namespace {

using namespace online_exam;
using namespace std::chrono_literals;

// Splices raw JSON members in after the title. The fixed part already ends with a comma, so
// `extra` must hold at least one complete member and no comma at either end.
Json examJson(const char* extra)
{
    return Json::parse(std::string(R"({"id":7,"title":"آزمون",)") + extra + "}");
}

TEST(OnlineExamRecords, DecodeStrictlyAndMapToTheEntity)
{
    // The server's price counts thousands, so 12 becomes 12 × 1000 = 12000. A whole number has to
    // decode just as the fractional prices below do.
    const OnlineExam integerPrice = toOnlineExamEntity(
        OnlineExamListDataModel::fromJson(examJson(R"("exam_price_per_participant":12,"exam_type":"public")")));
    EXPECT_EQ(integerPrice->examPricePerParticipant, 12000) << "the price is read in toman";
    // Thousands of toman with a fraction are rounded once, not cut: 1.005 is 1004.999… as a double.
    for (const auto& [price, toman] : {std::pair{"1.005", 1005}, std::pair{"12.5", 12500}, std::pair{"0.0004", 0}}) {
        // The price stays text until it is inside the JSON, so the parser sees the literal digits.
        // Cutting instead of rounding would turn 1.005 into 1004; 0.0004 is 0.4 toman and rounds
        // to 0.
        const std::string field = std::string(R"("exam_price_per_participant":)") + price;
        EXPECT_EQ(
            toOnlineExamEntity(OnlineExamListDataModel::fromJson(examJson(field.c_str())))->examPricePerParticipant,
            toman)
            << price;
    }
    EXPECT_EQ(integerPrice->examType, ExamType::publicExam);
    EXPECT_FALSE(integerPrice->examLessons) << "no lessons stay none, not an empty list";

    // Type names match by exact case. An unknown name is not an error: the exam decodes and simply
    // has no type, unlike the wrong JSON kinds below, which throw.
    EXPECT_FALSE(toOnlineExamEntity(OnlineExamListDataModel::fromJson(examJson(R"("exam_type":"Public")")))->examType);
    EXPECT_EQ(toOnlineExamEntity(OnlineExamListDataModel::fromJson(examJson(R"("exam_type":"private")")))->examType,
              ExamType::privateExam);

    // Each case gives a known field the wrong JSON kind: text for a number, a number for text,
    // text for a flag. The last one puts the mistake inside a lesson, so nested records must be as
    // strict as the exam itself.
    for (const char* wrong : {R"("exam_price_per_participant":"12")", R"("owner":5)", R"("is_purchased":"true")",
                              R"("exam_lessons":[{"test_count":"3"}])"}) {
        SCOPED_TRACE(wrong);
        EXPECT_THROW(OnlineExamListDataModel::fromJson(examJson(wrong)), json::KindError);
    }

    // An empty list stays a present list with no rows, distinct from an answer that has no data.
    // Presence is asserted first because the next check dereferences it.
    const OnlineExamListModel empty = OnlineExamListModel::fromJson(Json::parse(R"({"data":[]})"));
    ASSERT_TRUE(toOnlineExamListEntity(empty).data);
    EXPECT_TRUE(toOnlineExamListEntity(empty).data->empty());
}

TEST(OnlineExamRecords, EncodeBackInTheirKeyOrder)
{
    const auto model = OnlineExamListDataModel::fromJson(
        examJson(R"("exam_price_per_participant":12.5,"exam_lessons":[{"lesson_category":"ریاضی","test_count":3}])"));
    const Json written = model.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items())
        keys.push_back(key);
    // The input sets four keys, yet 19 are written, so unset fields appear in the output too. The
    // checks at positions 0, 16 and 18 pin the order; a JSON type that sorted its keys would put
    // "exam_lessons" ahead of "id".
    ASSERT_EQ(keys.size(), 19u);
    EXPECT_EQ(keys.front(), "id");
    EXPECT_EQ(keys[16], "exam_lessons");
    EXPECT_EQ(keys.back(), "grade");
    EXPECT_EQ(written.at("exam_lessons")[0].at("lesson_category"), "ریاضی");
    // The round trip compares models, not entities: the fractional 12.5 has to come back as it was
    // read. Scaling to toman belongs to the entity mapping alone.
    EXPECT_EQ(OnlineExamListDataModel::fromJson(written), model);
}

class OnlineExamRepositoryTest : public OnlineExamListsFixture {};

TEST_F(OnlineExamRepositoryTest, AskForOneTypeAndPageAndSearchOnlyWhenGiven)
{
    serveJson(listPath(), listAnswer(exams(1, 2)));
    const auto answer = awaitTask(repository->getOnlineExams(ExamType::privateExam, 2, QStringLiteral("۱۲ ریاضی")));
    ASSERT_EQ(answer.data().data->data->size(), 2u);
    // The recorded request is what proves the arguments reached the server, since the scripted
    // answer is the same whatever the query says.
    const auto request = server.requests(listPath()).last();
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("type")), QStringLiteral("private"));
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), QStringLiteral("۱۲ ریاضی"))
        << "digits as typed";

    serveJson(myListPath(), listAnswer(exams(1, 1)));
    awaitTask(repository->getMyOnlineExams(1, std::nullopt));
    // Without a search the parameter is left out of the query entirely, rather than sent empty.
    EXPECT_FALSE(server.requests(myListPath()).last().query.hasQueryItem(QStringLiteral("search")));
}

TEST_F(OnlineExamRepositoryTest, AnAnswerWithoutDataHasNoModelAndABadOneFailsPlainly)
{
    // A successful answer holding only metadata is not a failure: the task completes and its model
    // is empty. The text price further down takes the other path and throws.
    serveJson(listPath(), R"({"metadata":{"error":null,"pagination":null}})");
    EXPECT_FALSE(awaitTask(repository->getOnlineExams(ExamType::publicExam, 1, std::nullopt)).data().data);

    serveJson(listPath(), listAnswer(R"([{"id":1,"exam_price_per_participant":"12"}])"));
    // The error carried by the exception matters here, so a plain throw check is not enough.
    // `typeid` on the dereferenced error gives its dynamic type, which means a subclass of
    // AppException would fail the comparison.
    try {
        awaitTask(repository->getOnlineExams(ExamType::publicExam, 1, std::nullopt));
        ADD_FAILURE() << "decoded a text price";
    } catch (const DataFailed& failed) {
        EXPECT_EQ(typeid(*failed.error()), typeid(AppException));
    }

    goOffline();
    // The fixture's repository was wired in SetUp over the earlier gate, so the modules are wired
    // again after going offline. The request count is taken before the call to show that the
    // failure comes without anything reaching the server.
    const WiredLocator offline = examServicesNow();
    const int asked = server.requestCount(listPath());
    EXPECT_THROW(awaitTask(offline->get<OnlineExamRepository>()->getOnlineExams(ExamType::publicExam, 1, std::nullopt)),
                 DataFailed);
    EXPECT_EQ(server.requestCount(listPath()), asked);
}

// One exam window and the ribbon expected for it. Bounds are seconds from the server's time,
// negative for the past; an empty bound is left out of the card's data.
struct RunningCase {
    const char* name;
    std::optional<qint64> startFromNowSeconds;
    std::optional<qint64> endFromNowSeconds;
    bool running;
};

TEST(OnlineExamClock, TheRibbonReadsTheCorrectedClock)
{
    const QDateTime device = QDateTime::fromString(QStringLiteral("2026-05-01T10:00:00Z"), Qt::ISODate);
    const auto iso = [](const QDateTime& base, std::optional<qint64> seconds) -> std::optional<QString> {
        if (!seconds)
            return std::nullopt;
        return base.addSecs(*seconds).toString(Qt::ISODate);
    };
    // The two missing bounds are not treated alike: without a start the exam counts as already
    // started, but without an end it is never shown as running.
    const RunningCase cases[] = {{"started a minute ago, ends in an hour", -60, 3600, true},
                                 {"starts in a minute", 60, 3600, false},
                                 {"ended a minute ago", -3600, -60, false},
                                 {"no start, end ahead", std::nullopt, 3600, true},
                                 {"no end", -60, std::nullopt, false}};
    for (const std::chrono::minutes offset : {0min, 30min}) {
        ExamClock clock([device] { return device; });
        // With a zero offset the setter is not called, so the first round covers a clock that has
        // had no correction.
        if (offset != 0min)
            clock.setServerOffset(offset);
        // The windows are the server's: the same instants relative to its time.
        const QDateTime server = device.addSecs(std::chrono::duration_cast<std::chrono::seconds>(offset).count());
        // With the 30 minute offset the device reads 10:00 and the server 10:30. The case that
        // ended a minute ago then runs from 09:30 to 10:29, so a card reading the raw device time
        // would wrongly show the ribbon.
        EXPECT_EQ(clock.now(), server);
        for (const RunningCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (offset != 0min ? ", device 30 minutes behind" : ""));
            const OnlineExamCardData data{QStringLiteral("آزمون"),
                                          QStringLiteral("البرز"),
                                          iso(server, c.startFromNowSeconds),
                                          iso(server, c.endFromNowSeconds),
                                          ExamType::publicExam,
                                          false,
                                          std::nullopt};
            const OnlineExamListItem card(data, clock.now(), nullptr);
            EXPECT_EQ(card.showsRunningRibbon(), c.running);
        }
    }
}

TEST(OnlineExamCard, ShowsTheMarkerOnlyForAnExamNotTakenAndFillsWhenBought)
{
    OnlineExamCardData data = placeholderCardData();
    data.isEntered = false;
    data.isPurchased = true;
    const OnlineExamListItem notTaken(data, QDateTime::currentDateTime(), nullptr);
    EXPECT_NE(notTaken.findChild<QWidget*>(QStringLiteral("notTakenMarker")), nullptr);
    EXPECT_TRUE(notTaken.isPurchasedFill());
    // Unset differs from false: the marker needs a definite "not entered", and an unknown value
    // shows none.
    data.isEntered.reset();
    const OnlineExamListItem unknown(data, QDateTime::currentDateTime(), nullptr);
    EXPECT_EQ(unknown.findChild<QWidget*>(QStringLiteral("notTakenMarker")), nullptr);
    EXPECT_EQ(unknown.findChild<QLabel*>(QStringLiteral("examTypeLabel"))->text(), QStringLiteral("عمومی"));
    // A missing type falls back to the label for private, not public.
    data.examType.reset();
    const OnlineExamListItem noType(data, QDateTime::currentDateTime(), nullptr);
    EXPECT_EQ(noType.findChild<QLabel*>(QStringLiteral("examTypeLabel"))->text(), QStringLiteral("خصوصی"));
}

TEST(OnlineExamCard, DatesAreJalaliLocalWithoutSeconds)
{
    // The formatter converts to local time, so the zone is fixed to Tehran, where 12:01:01+03:30
    // stays 12:01. The old value is restored afterwards because the environment is shared by the
    // whole process. `tzset` makes the C library take up each change.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Tehran");
    tzset();
    EXPECT_EQ(formatIsoAsJalali(QStringLiteral("2023-10-07T12:01:01+03:30"), false),
              QStringLiteral("1402/07/15 - 12:01"));
    if (zone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

// One server answer with the row count expected from it. `last` means the controller must hold no
// next page key afterwards.
struct PagingCase {
    const char* name;
    QByteArray answer;
    std::size_t rows;
    bool last;
};

class MyOnlineExamListTest : public OnlineExamListsFixture {};

TEST_F(MyOnlineExamListTest, EachPageEndsTheListByItsCountOrPagination)
{
    // Pagination decides when it is present: 20 rows on page 3 of 3 end the list, while no rows on
    // page 1 of 2 leave it open. Without pagination the count decides, with 20 as a full page, so
    // 19 rows end the list and 20 do not.
    const PagingCase cases[] = {{"19 exams", listAnswer(exams(1, 19)), 19, true},
                                {"20 exams on the last page", listAnswer(exams(1, 20), std::pair{3, 3}), 20, true},
                                {"20 exams without pagination", listAnswer(exams(1, 20)), 20, false},
                                {"no data, pagination not last",
                                 R"({"metadata":{"pagination":{"current_page":1,)"
                                 R"("last_page":2}}})",
                                 0, false},
                                {"no data, last by its pagination",
                                 R"({"metadata":{"pagination":{"current_page":2,)"
                                 R"("last_page":2}}})",
                                 0, true}};
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        serveJson(myListPath(), c.answer);
        // Each case gets a new controller, so rows and page keys from the previous answer cannot
        // affect the counts.
        auto controller = makeMyExams();
        controller->getMyOnlineExams();
        ASSERT_TRUE(eventually([&] { return controller->state().status == MyOnlineExamListStateStatus::loaded; }));
        EXPECT_EQ(controller->pagingController().itemCount(), static_cast<qsizetype>(c.rows));
        EXPECT_EQ(controller->pagingController().nextPageKey().has_value(), !c.last);
        controller->close();
    }
}

TEST_F(MyOnlineExamListTest, ASearchDuringALoadRunsAfterItWithoutDuplicatingRows)
{
    // The delay keeps the first load in flight while the search is requested. Both answers carry
    // ids 1 to 20, so appending the second without clearing the first would give 40 rows.
    serveJson(myListPath(), listAnswer(exams(1, 20)), 300ms);
    auto controller = makeMyExams();
    controller->getMyOnlineExams();
    controller->getMyOnlineExams(true, QStringLiteral("آزمون"));
    // The second request is awaited before the state, because the first load alone also ends as
    // loaded with 20 rows and would satisfy the next wait too early.
    ASSERT_TRUE(eventually([&] { return server.requestCount(myListPath()) == 2; }));
    ASSERT_TRUE(eventually([&] {
        return controller->state().status == MyOnlineExamListStateStatus::loaded &&
               controller->pagingController().itemCount() > 0;
    }));
    EXPECT_EQ(controller->pagingController().itemCount(), 20);
    EXPECT_EQ(server.requests(myListPath()).last().query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded),
              QStringLiteral("آزمون"));
}

TEST_F(MyOnlineExamListTest, AFinishedExamLeavesTheListAndAnEndedOneCannotOpen)
{
    serveJson(myListPath(), listAnswer(exams(1, 3)));
    auto controller = makeMyExams();
    controller->getMyOnlineExams();
    ASSERT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 3; }));
    const int asked = server.requestCount(myListPath());
    // The sheet's result is the finished exam's id. The row is dropped locally, which the
    // unchanged request count below confirms.
    controller->onInfoSheetResult(QVariant(qint64(2)));
    EXPECT_EQ(idsOf(controller->pagingController()), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(server.requestCount(myListPath()), asked);

    OnlineExamListDataEntity exam;
    exam.endTime = deviceNow.addSecs(-1).toString(Qt::ISODateWithMs);
    EXPECT_FALSE(controller->canOpenExam(exam)) << "ended a second ago";
    exam.endTime = deviceNow.addSecs(60).toString(Qt::ISODateWithMs);
    EXPECT_TRUE(controller->canOpenExam(exam));
    // The offset is set after the controller was built and still takes effect. The exam ends 60
    // seconds ahead of the device, but the corrected time is 120 seconds ahead, so it has already
    // ended.
    examClock.setServerOffset(2min);
    EXPECT_FALSE(controller->canOpenExam(exam)) << "the server's clock is past the end";
    exam.endTime.reset();
    EXPECT_FALSE(controller->canOpenExam(exam));
}

TEST_F(MyOnlineExamListTest, TheCountdownShowsHoursPastADayAndReadsTheClockAtEachTick)
{
    auto controller = makeMyExams();
    std::vector<MyOnlineExamListState> states;
    controller->listen(controller.get(), [&](const MyOnlineExamListState& s) { states.push_back(s); });
    const auto target = deviceNow.addSecs(49 * 3600 + 5 * 60 + 10).toString(Qt::ISODate);
    controller->startCountdown(target);
    // The device time moves before the timer fires, because the tick computes the remaining time
    // from it. In the other order the text would still read 49:05:10. Processing events delivers
    // the new state to the listener.
    deviceNow = deviceNow.addSecs(1);
    clock.advance(1s);
    QCoreApplication::processEvents();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().remainingTime, QStringLiteral("49:05:09"));

    // A late tick: the device slept for a minute.
    deviceNow = deviceNow.addSecs(60);
    // Only one tick fires for the 60 seconds slept, yet the text drops by a full minute, from
    // 49:05:09 to 49:04:09. Subtracting a second per tick would drift here.
    clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_EQ(states.back().remainingTime, QStringLiteral("49:04:09"));

    // A second exam's countdown replaces the first at once.
    controller->startCountdown(deviceNow.addSecs(90).toString(Qt::ISODate));
    QCoreApplication::processEvents();
    EXPECT_EQ(states.back().remainingTime, QStringLiteral("00:01:30"));
    // One second past the 90 second target, a single tick has to end the countdown: the text is
    // cleared and the timer stops.
    deviceNow = deviceNow.addSecs(91);
    clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_EQ(states.back().status, MyOnlineExamListStateStatus::timeIsUp);
    EXPECT_FALSE(states.back().remainingTime);
    EXPECT_FALSE(controller->countdownRunning());
}

TEST(OnlineExamCountdownText, PadsEachPart)
{
    // Part seconds are cut, not rounded, so 9.999 shows as 09. Hours are not wrapped at 24, and a
    // negative duration shows as zero.
    EXPECT_EQ(countdownText(std::chrono::hours(49) + 5min + 9s + 999ms), QStringLiteral("49:05:09"));
    EXPECT_EQ(countdownText(-5s), QStringLiteral("00:00:00"));
}

class OnlineExamStoreTest : public OnlineExamListsFixture {
protected:
    // Returns a store with its cart count known and five exams loaded, after exactly one list
    // request, which later request counts build on. The load is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    std::shared_ptr<OnlineExamListController> loadedStore(int cartRows)
    {
        serveCart(cartRows);
        serveJson(listPath(), listAnswer(exams(1, 5)));
        auto controller = makeStore();
        awaitTask(controller->getCartCount());
        controller->getOnlineExams();
        EXPECT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 5; }));
        return controller;
    }

    // The returned exam is a handle to the row, not a separate copy: tests below assign through it
    // and the controller sees the change. The list must already be loaded.
    static OnlineExam examAt(OnlineExamListController& controller, std::size_t index)
    {
        return controller.pagingController().itemList()->at(index);
    }
};

TEST_F(OnlineExamStoreTest, ACartCountArrivingMidLoadDuplicatesNothing)
{
    serveCart(2);
    serveJson(listPath(), listAnswer(exams(1, 20)), 300ms);
    auto controller = makeStore();
    controller->getOnlineExams();
    awaitTask(controller->getCartCount());
    EXPECT_EQ(controller->state().status, OnlineExamListStateStatus::cartCountLoaded);
    // The cart count has replaced the loading status while the list is still on its way. A guard
    // that looked only at the status would start a second load here and duplicate the rows.
    controller->getOnlineExams();
    EXPECT_FALSE(controller->changeExamType(ExamType::privateExam, std::nullopt)) << "the switch waits for the load";
    ASSERT_TRUE(eventually([&] { return controller->state().status == OnlineExamListStateStatus::loaded; }));
    // Any extra request must have finished before the rows are counted; otherwise its duplicates
    // could arrive after the check.
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    EXPECT_EQ(controller->pagingController().itemCount(), 20);
    EXPECT_EQ(controller->state().examType, ExamType::publicExam);
}

TEST_F(OnlineExamStoreTest, TheTypeSwitchLoadsPageOneOfTheOtherTypeWithTheSearch)
{
    auto controller = loadedStore(0);
    ASSERT_TRUE(controller->changeExamType(ExamType::privateExam, QStringLiteral("شیمی")));
    ASSERT_TRUE(eventually([&] { return server.requestCount(listPath()) == 2; }));
    const auto request = server.requests(listPath()).last();
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("type")), QStringLiteral("private"));
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), QStringLiteral("شیمی"));
}

TEST_F(OnlineExamStoreTest, CartStepsKeepTheBadgeCountAndTheMarks)
{
    serveJson(api(QStringLiteral("financial/add")), R"({"data":{"item_type":"exam","item_id":2,"item_cart_id":91}})");
    server.answerWith(api(QStringLiteral("financial/list/91")),
                      [](const RecordedRequest&) { return ScriptedAnswer::json(200, R"({"data":null})"); });

    auto store = loadedStore(0);
    EXPECT_EQ(store->state().cartCount, 0);
    // Adding takes the exam's id, while removing takes the cart row's id, 91, which the add answer
    // supplied and the exam keeps. Exam 2 sits at index 1.
    EXPECT_TRUE(awaitTask(store->addExamToCart(2)));
    EXPECT_EQ(store->state().cartCount, 1);
    EXPECT_EQ(examAt(*store, 1)->isAddedToCart, true);
    EXPECT_EQ(examAt(*store, 1)->itemCartId, 91);
    EXPECT_TRUE(awaitTask(store->removeExamFromCart(91)));
    EXPECT_FALSE(store->state().cartCount) << "1 − 1 is none";
    EXPECT_EQ(examAt(*store, 1)->isAddedToCart, false);

    // The number of recorded statuses is noted so that the wait sees a new one. The removal's own
    // status must then be the last, with no count update after it.
    const std::size_t before = storeStatuses.size();
    EXPECT_TRUE(awaitTask(store->removeExamFromCart(91)));
    EXPECT_FALSE(store->state().cartCount) << "an unknown count emits nothing more";
    EXPECT_TRUE(eventually([&] { return storeStatuses.size() > before; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(storeStatuses.back(), OnlineExamListStateStatus::deleteFromCartLoaded);
    EXPECT_FALSE(awaitTask(store->removeExamFromCart(std::nullopt)));
}

TEST_F(OnlineExamStoreTest, RowsLeavingThroughTheCartPageLowerTheCountOrItIsReadAgain)
{
    auto store = loadedStore(5);
    EXPECT_EQ(store->state().cartCount, 5);
    // The scripted exams arrive unmarked, so the marks are set by hand to show which ones the cart
    // result clears.
    for (const qint64 id : {1, 2})
        examAt(*store, static_cast<int>(id) - 1)->isAddedToCart = true;
    // A package and a plan share ids with exams 1 and 2; a row without an id still counts.
    store->applyCartResult({.removed = {{store::BuyItemType::exam, 1},
                                        {store::BuyItemType::quizPackage, 2},
                                        {store::BuyItemType::subscribePack, 1},
                                        {store::BuyItemType::exam, std::nullopt}}});
    QCoreApplication::processEvents();
    EXPECT_EQ(store->state().cartCount, 1);
    EXPECT_EQ(examAt(*store, 0)->isAddedToCart, false);
    EXPECT_EQ(examAt(*store, 1)->isAddedToCart, true) << "the package 2 that left is not exam 2";

    // The cart answer still holds five rows, so the fresh count is 5 rather than anything derived
    // from the 1 held before.
    const int counted = server.requestCount(cartPath());
    store->applyCartResult({.bought = {{store::BuyItemType::exam, 3}, {store::BuyItemType::quizPackage, 4}}});
    EXPECT_TRUE(eventually([&] { return server.requestCount(cartPath()) == counted + 1; }))
        << "1 − 2 is below zero: the cart is counted again";
    EXPECT_EQ(examAt(*store, 2)->isPurchased, true);
    EXPECT_NE(examAt(*store, 3)->isPurchased, true) << "package 4 bought is not exam 4";
    EXPECT_TRUE(eventually([&] { return store->state().cartCount == 5; }));
}

// The list lowers the badge at once for an exam it knew in the cart; then the server's cart,
// which lost the bought row, has the last word.
TEST_F(OnlineExamStoreTest, AWalletPurchaseLowersTheCountForAnExamInTheCartAndThenFollowsTheServer)
{
    auto store = loadedStore(3);
    store->onExamBought(examAt(*store, 0));
    EXPECT_EQ(store->state().cartCount, 3);
    EXPECT_EQ(examAt(*store, 0)->isPurchased, true);
    // The purchase outside the cart left the count at 3 but still caused a recount. That has to
    // finish before the cart is changed, or its answer could mix with the next purchase.
    ASSERT_TRUE(eventually([&] { return store->state().status == OnlineExamListStateStatus::cartCountLoaded; }));

    examAt(*store, 1)->isAddedToCart = true;
    // One row, not two, lets the steps be told apart: 3 − 1 = 2 is the immediate local count, and
    // 1 can come only from the server.
    serveCart(1);
    store->onExamBought(examAt(*store, 1));
    EXPECT_EQ(store->state().cartCount, 2);
    EXPECT_TRUE(eventually([&] { return store->state().cartCount == 1; })) << "the server's cart is the count";
}

TEST_F(OnlineExamStoreTest, AFailedCountKeepsTheBadge)
{
    auto store = loadedStore(4);
    server.answerWith(cartPath(), [](const RecordedRequest&) { return ScriptedAnswer::json(500, "{}"); });
    // The failed request does not throw out of the task. It shows as a status, and the last known
    // count stays in the state.
    awaitTask(store->getCartCount());
    EXPECT_EQ(store->state().status, OnlineExamListStateStatus::cartCountFailed);
    EXPECT_EQ(store->state().cartCount, 4);
}

} // namespace
} // namespace zendor::test
