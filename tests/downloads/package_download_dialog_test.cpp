/*
 * Runs the download flow with its dialog in a window and compares what the user sees with what the
 * question bank holds. A test scripts the server's answer, starts the flow and, where a failure is
 * due, waits for the failure row, presses retry or close and then awaits the flow to its end.
 * Awaiting comes after the press because the dialog stays open on a failure until a button is
 * used. Recorded snack bars and onDone calls stand for success, and the database shows what was
 * installed or kept.
 */
#include "core/widget/app_util.h"
#include "core/widget/icon_text_button.h"
#include "core/widget/overlay_host.h"
#include "core/widget/retry_button.h"
#include "core/widget/snack_bar_host.h"
#include "features/question_bank/api/presentation/package_download_flow.h"
#include "features/question_bank/downloads/presentation/download_progress_bar.h"
#include "features/question_bank/downloads/presentation/package_download_dialog.h"
#include "tests/downloads/download_fixture.h"
#include "tests/test_support/file_size_limit.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/render_to_png.h"
#include "tests/widget/widget_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using namespace std::chrono_literals;

TEST(DownloadProgressBarTest, TheShareComesFromTheNumberBeforePercent)
{
    struct Case {
        std::optional<QString> text;
        double fraction;
    };
    // A text without a number gives a full bar, just as no text does, so 1.0 means "unknown" as
    // well as "done". Spaces around the number are accepted: " 5% " gives 0.05.
    for (const Case& c :
         {Case{std::nullopt, 1.0}, Case{QStringLiteral("37%"), 0.37}, Case{QStringLiteral(" 5% "), 0.05},
          Case{QStringLiteral("0%"), 0.0}, Case{QStringLiteral("100%"), 1.0}, Case{QStringLiteral("abc"), 1.0},
          Case{QStringLiteral(""), 1.0}}) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_DOUBLE_EQ(DownloadProgressBar::fractionOf(c.text), c.fraction);
    }
}

// The flow on a window of its own, with its snack bars recorded.
class PackageDownloadFlowTest : public test::WidgetFixture, public DownloadFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the next line already needs its window. The recorder must
        // be connected before a flow starts, or an early message would be missed.
        WidgetFixture::SetUp();
        QObject::connect(&SnackBarHost::of(&window(), clock), &SnackBarHost::shown,
                         [this](const QString& message) { snackBars.append(message); });
    }

    QCoro::Task<> startFlow(TestPackageEntity entity, PackageDownloadOptions options = {})
    {
        // QCoro runs a coroutine at once up to its first suspension, which is why tests can look
        // for the dialog as soon as this returns. The callback holds this fixture, so a started
        // flow has to be awaited before the test ends.
        return downloadAndInstallPackage(DialogHelper(&window()), [this] { ++onDoneCalls; }, std::move(entity), options,
                                         {.service = service, .appUtil = appUtil});
    }

    // Searches afresh on each call, since the dialog goes away with its flow; null then means it
    // has closed. Pointers taken from it must not be used after the flow was awaited.
    PackageDownloadDialog* dialog() { return window().findChild<PackageDownloadDialog*>(); }

    bool showsFailureRow()
    {
        // qWaitFor keeps the event loop running, so the probe, the transfer and the dialog can
        // make progress meanwhile. isVisibleTo asks whether the row is shown within the dialog,
        // whatever the state of the window around it.
        return QTest::qWaitFor([this] { return dialog() && dialog()->failureRow()->isVisibleTo(dialog()); }, 10000);
    }

    void press(QAbstractButton* button)
    {
        // Leaves this helper before a null button is used; the calling test records the failure
        // and carries on.
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Declared before appUtil, which is built from it.
    test::ManualWidgetClock clock;
    std::shared_ptr<AppUtil> appUtil = std::make_shared<AppUtil>(clock);
    QStringList snackBars;
    int onDoneCalls = 0;
};

TEST_F(PackageDownloadFlowTest, OfflineShowsTheFailureRowAndRetryAfterReconnectingInstalls)
{
    // The gate has to be closed before the flow starts, as the check comes at the beginning of the
    // download.
    goOffline();
    auto flow = startFlow(package(7));
    ASSERT_TRUE(dialog());
    EXPECT_FALSE(dialog()->options().barrierDismissible);
    ASSERT_TRUE(showsFailureRow());
    EXPECT_FALSE(dialog()->progressBar()->isVisibleTo(dialog()));
    // The gate stopped the download before a request went out.
    EXPECT_EQ(server.requestCount(path(7)), 0);
    EXPECT_TRUE(snackBars.isEmpty()) << "no message for a failure";

    // Scripted while still offline, so the answer is ready when the retry asks for it.
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 3)));
    goOnline();
    press(dialog()->findChild<RetryButton*>());
    EXPECT_TRUE(dialog()->progressBar()->isVisibleTo(dialog())) << "retry shows the bar again";
    // Retry takes the bar back to its state before a first report: full, and without text.
    EXPECT_DOUBLE_EQ(dialog()->progressBar()->fraction(), 1.0);
    EXPECT_EQ(dialog()->progressBar()->shownText(), QString());

    awaitTask(std::move(flow));
    EXPECT_FALSE(dialog());
    EXPECT_EQ(snackBars, QStringList{QStringLiteral("بسته با موفقیت دانلود شد")});
    EXPECT_EQ(onDoneCalls, 1);
    EXPECT_EQ(storedQuestionIds(7), (std::vector<qint64>{1, 2, 3}));
}

TEST_F(PackageDownloadFlowTest, CloseAfterAFailureEndsTheFlowWithoutOnDone)
{
    server.answer(path(7), ScriptedAnswer::json(500, R"({"metadata":{"error":{"detail":"x"}}})"));
    auto flow = startFlow(package(7));
    ASSERT_TRUE(showsFailureRow());
    // Found by object name, while the retry button is found by its type.
    press(dialog()->findChild<IconTextButton*>(QStringLiteral("closeButton")));
    awaitTask(std::move(flow));
    EXPECT_EQ(onDoneCalls, 0);
    EXPECT_TRUE(snackBars.isEmpty());
    EXPECT_FALSE(awaitTask(local->isPackageDownloaded(7)));
}

TEST_F(PackageDownloadFlowTest, AFileThatCannotBeWrittenIsNamedAndLeavesNothingBehind)
{
    const QByteArray body = packageBody(7, 1, 3000);
    // Makes sure the body is more than four times the limit below, so the write is certain to hit
    // it partway.
    ASSERT_GT(body.size(), 256 * 1024);
    server.answer(path(7), ScriptedAnswer::json(200, body));
    // Held in an optional so that the limit can be lifted in the middle of the test; it must be in
    // place before the flow begins to write.
    std::optional<FileSizeLimit> full(std::in_place, 64 * 1024);
    auto flow = startFlow(package(7));
    ASSERT_TRUE(showsFailureRow());
    // Gives the room back before the retry below, which has to write the whole file.
    full.reset();
    const QLabel* reason = dialog()->failureText();
    ASSERT_TRUE(reason->isVisibleTo(dialog()));
    EXPECT_EQ(reason->text(), QStringLiteral("فضای خالی کافی برای ذخیره فایل روی دستگاه نیست. "
                                             "کمی فضا آزاد کنید و دوباره تلاش کنید."));
    // Hidden files are listed too, so a partial download under a dotted name would also be found.
    EXPECT_EQ(
        QDir(folder.filePath(QStringLiteral("downloads"))).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
    EXPECT_FALSE(awaitTask(local->isPackageDownloaded(7)));

    // With room again the same dialog's retry installs, and the reason is gone.
    press(dialog()->findChild<RetryButton*>());
    EXPECT_FALSE(dialog()->failureText()->isVisibleTo(dialog()));
    awaitTask(std::move(flow));
    EXPECT_EQ(storedQuestionIds(7).size(), 3000u);
}

// The disk fills while a package is written into the question bank, after its pages began to
// reach the file: the installation is undone at once and what it wrote is freed (no journal, the
// file at its size before), the dialog says so in the download's words, the packages already
// there stay, and with room again a retry installs.
TEST_F(PackageDownloadFlowTest, ADiskThatFillsDuringTheInstallLeavesNothingAndSaysSo)
{
    // A large package goes in first, so the database has a real size to return to and content that
    // must survive.
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 3000)));
    awaitTask(service->downloadAndStorePackage(package(7), {}));
    const QString file = database->filePath();
    const qint64 sizeBefore = QFileInfo(file).size();
    execute("PRAGMA cache_size = 20"); // pages reach the file long before the commit
    // The limit applies to the size of a file, so it is set from the database's present size and
    // leaves 204800 bytes for growth. The downloaded file has to stay under the same number, which
    // the assertion below checks; otherwise the transfer would fail and the install would never be
    // reached.
    const qint64 room = sizeBefore + 200 * 1024; // less than the package's questions take
    const QByteArray body = packageBody(8, 5000, 1000);
    ASSERT_LT(body.size(), room) << "the download itself fits";

    std::optional<FileSizeLimit> full(std::in_place, room);
    server.answer(path(8), ScriptedAnswer::json(200, body));
    auto flow = startFlow(package(8));
    ASSERT_TRUE(showsFailureRow());
    full.reset();
    const QLabel* reason = dialog()->failureText();
    ASSERT_TRUE(reason->isVisibleTo(dialog()));
    // The same words as for a full disk during the transfer, though here the error starts in the
    // database.
    EXPECT_EQ(reason->text(), StorageFullException().userMessage());
    // SQLite keeps a rollback journal beside the file while a transaction is open, so one left
    // over would mean the undo had not finished.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    // Equal to the byte: the pages written before the failure were cut off again, not just marked
    // as free.
    EXPECT_EQ(QFileInfo(file).size(), sizeBefore);
    EXPECT_FALSE(awaitTask(local->isPackageDownloaded(8)));
    EXPECT_EQ(storedQuestionIds(7).size(), 3000u);

    press(dialog()->findChild<RetryButton*>());
    awaitTask(std::move(flow));
    EXPECT_EQ(storedQuestionIds(8).size(), 1000u);
}

// Rows the players could not read are refused as a whole: the dialog says so, and the copy
// already on the device stays as it was.
TEST_F(PackageDownloadFlowTest, AnUpdateWithUnreadableQuestionsIsRefusedAndKeepsTheStoredCopy)
{
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 2)));
    awaitTask(service->downloadAndStorePackage(package(7), {}));

    // Spoils the rows at index 1 and 3, which are questions 2 and 4: one option becomes plain text
    // where an object belongs, one attachment gets an id that is no number. Two of four are bad,
    // hence the 2 in the expected message.
    Json body = Json::parse(packageBody(7, 1, 4).toStdString());
    body["data"][1]["option_2"] = "a plain text";
    body["data"][3]["question_attachment"] = Json{{"id", "not a number"}};
    server.answer(path(7), ScriptedAnswer::json(200, QByteArray::fromStdString(body.dump())));
    // Carries a new title as well, so the last check can show that the package row was left alone
    // along with its questions.
    auto flow = startFlow(package(7, {}, QStringLiteral("نام تازه")), {.isUpdate = true});
    ASSERT_TRUE(showsFailureRow());
    const QLabel* reason = dialog()->failureText();
    ASSERT_TRUE(reason->isVisibleTo(dialog()));
    EXPECT_EQ(reason->text(),
              QStringLiteral(
                  "2 سوال این بسته خراب است و بسته ذخیره نشد. "
                  "اگر نسخه‌ای از آن روی دستگاه بود، همان نسخه دست نخورده "
                  "ماند."));
    press(dialog()->findChild<IconTextButton*>(QStringLiteral("closeButton")));
    awaitTask(std::move(flow));

    EXPECT_EQ(onDoneCalls, 0);
    EXPECT_TRUE(snackBars.isEmpty()) << "no success";
    // Questions 1 and 3 of the update were readable, yet 3 is not here: good rows are not
    // installed without the bad ones.
    EXPECT_EQ(storedQuestionIds(7), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(awaitTask(local->getPackageById(7))->title, QStringLiteral("بسته 7"));
}

// A hostile file whose first question nests its content far deeper than any real one, with
// the package's other keys after it: a failure of the download, never a crash.
TEST_F(PackageDownloadFlowTest, APackageNestedTooDeeplyIsAFailureAndKeepsTheStoredCopy)
{
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 2)));
    awaitTask(service->downloadAndStorePackage(package(7), {}));

    const QByteArray body = packageBody(7, 1, 2);
    // Finds the list's bracket, then the brace of the first question, and steps just inside it. If
    // no brace were found the sum would be 0, which the assertion below catches.
    const qsizetype firstRow = body.indexOf("{", body.indexOf("[")) + 1;
    ASSERT_GT(firstRow, 0);
    // The brackets are balanced and the comma joins on to the question's own first key, so the
    // text is well-formed JSON; its depth of 60000 is the one thing unusual about it.
    const QByteArray deep = R"("question_content":)" + QByteArray(60'000, '[') + QByteArray(60'000, ']') + ',';
    server.answer(path(7), ScriptedAnswer::json(200, QByteArray(body).insert(firstRow, deep)));
    auto flow = startFlow(package(7), {.isUpdate = true});
    ASSERT_TRUE(showsFailureRow());
    press(dialog()->findChild<IconTextButton*>(QStringLiteral("closeButton")));
    awaitTask(std::move(flow));

    EXPECT_EQ(onDoneCalls, 0);
    EXPECT_TRUE(snackBars.isEmpty()) << "no success";
    EXPECT_EQ(storedQuestionIds(7), (std::vector<qint64>{1, 2}));
}

TEST_F(PackageDownloadFlowTest, AnUpdateReplacesTheQuestionsAndSaysSo)
{
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 2)));
    awaitTask(service->downloadAndStorePackage(package(7), {}));
    awaitTask(local->setQuestionFavorite(1, true));
    // Adds a copy of question 2 under an id of its own, so the package holds a row the server
    // never sent. The update is expected to remove it too.
    const qint64 added = awaitTask(local->addQuestion(*awaitTask(local->getQuestionById(2))));

    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 1)));
    // Awaited directly, with no press in between, because success closes the dialog by itself.
    awaitTask(startFlow(package(7), {.isUpdate = true}));

    // Question 2 is missing from the new answer, so it goes: an update replaces the set and does
    // not merge into it.
    EXPECT_EQ(storedQuestionIds(7), (std::vector<qint64>{1}));
    EXPECT_EQ(awaitTask(local->getQuestionById(1))->favorite, false) << "the server's flag replaces the mark";
    EXPECT_FALSE(awaitTask(local->getQuestionById(added)).has_value());
    EXPECT_EQ(snackBars, QStringList{QStringLiteral("بسته با موفقیت بروزرسانی شد")});
}

TEST_F(PackageDownloadFlowTest, APackageWithoutQuestionsClosesWithItsOwnMessageUnlessMessagesAreOff)
{
    // The silent round runs first, so nothing is on screen when the second round's message is due.
    for (const bool showMessages : {false, true}) { // a shown snack bar would hold back the next
        SCOPED_TRACE(showMessages);
        snackBars.clear();
        server.answer(path(7), ScriptedAnswer::json(200, R"({"data":[]})"));
        awaitTask(startFlow(package(7), {.showSuccessMessage = showMessages}));
        EXPECT_FALSE(dialog());
        EXPECT_EQ(snackBars, showMessages ? QStringList{kPackageHasNoQuestionsText} : QStringList{});
        // An empty package ends the flow without a failure row, but it does not count as an
        // installation for the caller.
        EXPECT_EQ(onDoneCalls, 0) << "nothing was installed";
        EXPECT_FALSE(awaitTask(local->isPackageDownloaded(7)));
    }
}

TEST_F(PackageDownloadFlowTest, TwoBoughtPackagesInstallOneAfterTheOtherWithoutMessages)
{
    // The delay keeps the first flow open for a while, so a second one started too early would
    // overlap with it and be noticed.
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 2)).after(100ms));
    server.answer(path(8), ScriptedAnswer::json(200, packageBody(8, 10, 2)));
    int secondStartedWhileFirstOpen = 0;
    // A coroutine lambda reads its captures from the closure, so the closure must outlive the
    // task. It does, as a named local whose task is awaited below.
    const auto buyBoth = [&]() -> QCoro::Task<> {
        for (const qint64 id : {qint64(7), qint64(8)}) {
            // Checked just before the second start: the first dialog must be gone and nothing
            // asked for package 8 yet.
            if (id == 8 && (dialog() || server.requestCount(path(8)) > 0))
                ++secondStartedWhileFirstOpen;
            auto one = startFlow(package(id), {.showSuccessMessage = false});
            co_await std::move(one);
        }
    };
    awaitTask(buyBoth());
    EXPECT_EQ(secondStartedWhileFirstOpen, 0);
    EXPECT_EQ(storedQuestionIds(7), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(storedQuestionIds(8), (std::vector<qint64>{10, 11}));
    EXPECT_TRUE(snackBars.isEmpty());
    EXPECT_EQ(onDoneCalls, 2);
}

TEST_F(PackageDownloadFlowTest, ASelectedPackageInstallsInThePagesCategory)
{
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 1)));
    // The page's category is the last node, 4, so that is the catId expected below, not the root's
    // 1.
    const auto course = categoryChain({{1, QStringLiteral("ریشه")}, {4, QStringLiteral("درس")}});
    awaitTask(downloadSelectedPackage(DialogHelper(&window()), [this] { ++onDoneCalls; }, 7,
                                      QStringLiteral("بسته انتخابی"), course,
                                      {.service = service, .appUtil = appUtil}));
    // This way in takes an id, a title and a category but no price, so the price is stored as
    // none.
    EXPECT_EQ(awaitTask(local->getPackageById(7)),
              (TestPackageData{.id = 7, .catId = 4, .title = QStringLiteral("بسته انتخابی"), .price = std::nullopt}));
    EXPECT_EQ(onDoneCalls, 1);
    EXPECT_EQ(snackBars, QStringList{QStringLiteral("بسته با موفقیت دانلود شد")});
}

// The dialog's two states as the user sees them, in both themes.
TEST_F(PackageDownloadFlowTest, RendersProgressAndFailure)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        useTheme(mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        server.answer(path(7), ScriptedAnswer::stalled());
        // The server's count runs on across both themes, so it is read before the flow starts: the
        // second round begins at 1 and waits for 2.
        const int asked = server.requestCount(path(7));
        auto flow = startFlow(package(7, {}, QStringLiteral("بسته جامع ریاضی پایه دهم")));
        ASSERT_TRUE(dialog());
        EXPECT_DOUBLE_EQ(dialog()->progressBar()->fraction(), 1.0) << "full before the first report";
        // Set by hand, since the stalled answer brings no progress that could be drawn.
        dialog()->progressBar()->setProgressText(QStringLiteral("37%"));
        EXPECT_DOUBLE_EQ(dialog()->progressBar()->fraction(), 0.37);
        const QImage progress = test::renderToPng(window(), QStringLiteral("package_download_progress_") + theme);
        EXPECT_FALSE(progress.isNull());

        // The request must have arrived before the stalls are released; a release that came first
        // would leave this one hanging.
        ASSERT_TRUE(server.waitForRequests(path(7), asked + 1));
        server.releaseStalls();
        ASSERT_TRUE(showsFailureRow()) << "a released stall answers nothing usable";
        test::renderToPng(window(), QStringLiteral("package_download_failed_") + theme);
        press(dialog()->findChild<IconTextButton*>(QStringLiteral("closeButton")));
        // Ends the flow before the next round, which expects a dialog of its own.
        awaitTask(std::move(flow));
    }
}

} // namespace
} // namespace zendor::test
