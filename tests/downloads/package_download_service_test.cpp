/*
 * Calls the download service directly, without a dialog, and checks the outcome in the database
 * and at the server. downloadAndStorePackage takes the whole package to the device and installs
 * it; fetchPackageQuestions brings the questions as entities and stores them unless told not to.
 * Failures arrive as exceptions, with DataFailed wrapping the cause, while an empty package is a
 * result without a value. Through the failure tests runs one rule: a download that does not
 * succeed leaves the question bank as it was.
 */
#include "tests/downloads/download_fixture.h"

#include "core/network/api_config.h"
#include "core/network/app_exception.h"
#include "core/storage/account_session.h"
#include "features/question_bank/database/database_exception.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/file_size_limit.h"

#include <QRegularExpression>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using Body = ScriptedAnswer::Body;

class PackageDownloadServiceTest : public DownloadFixture, public ::testing::Test {
protected:
    // The failure a task ends with; none when it succeeded.
    template <typename T>
    static std::exception_ptr failureOf(QCoro::Task<T> task)
    {
        // awaitTask throws what the task ended with, and the pointer keeps it for the caller. It
        // converts to true when there was a failure, so tests can pass it straight to EXPECT_TRUE.
        try {
            awaitTask(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
};

// One way of sending the same body, and whether a percentage can be expected from it.
struct TransferCase {
    const char* name;
    Body body;
    bool reportsProgress;
};

class TransferTest : public PackageDownloadServiceTest, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(TransferTest, InstallsThePackageReportingProgressOnlyForAKnownLength)
{
    // Large enough to arrive in several chunks.
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 400)).with(GetParam().body));
    QStringList reports;
    const auto rows =
        awaitTask(service->downloadAndStorePackage(package(7), [&](const QString& text) { reports.append(text); }));

    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->size(), 400u);
    EXPECT_EQ(storedQuestionIds(7).size(), 400u);
    EXPECT_TRUE(awaitTask(local->isPackageDownloaded(7)));
    // A percentage needs the total. A chunked answer carries no Content-Length, and for a gzip one
    // a length would count the compressed bytes, not the content.
    if (GetParam().reportsProgress) {
        ASSERT_FALSE(reports.isEmpty());
        // filter() keeps the matching entries, so equal sizes mean that no report has another form
        // than one to three digits and a percent sign.
        EXPECT_EQ(reports.filter(QRegularExpression(QStringLiteral("^\\d{1,3}%$"))).size(), reports.size());
        EXPECT_EQ(reports.last(), QStringLiteral("100%"));
    } else {
        // No reports at all, rather than a guessed share, when the total is unknown.
        EXPECT_TRUE(reports.isEmpty()) << reports.join(',').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Downloads, TransferTest,
                         ::testing::Values(TransferCase{"WithContentLength", Body::sized, true},
                                           TransferCase{"Chunked", Body::chunked, false},
                                           TransferCase{"Gzip", Body::gzip, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PackageDownloadServiceTest, AGrantedPackageInstallsAsTheUsersDownloadsDoAndAFailureIsToldOnce)
{
    // A store of its own, apart from the fixture's setAside, so that what the database reports
    // cannot mix with the notices of the grant.
    const auto notices = std::make_shared<SetAsideFiles>();
    // White space after the envelope: an answer past the in-memory cap that is quick to install.
    const QByteArray large = packageBody(7, 1, 40) + QByteArray(kAnswerCap + 1024, ' ');
    // JSON allows white space after its end, so the padded body still parses as 40 questions.
    server.answer(path(7), ScriptedAnswer::json(200, large));
    awaitTask(installGrantedPackage(service, notices, package(7)));
    EXPECT_EQ(storedQuestionIds(7).size(), 40u) << "streamed to a file, as the user's own downloads are";
    EXPECT_TRUE(notices->take().empty());

    server.answer(path(8), ScriptedAnswer::json(200, packageBody(8, 100, 3000)));
    {
        // The block ends the limit before the checks and the later download, which need to write
        // again.
        const FileSizeLimit full(64 * 1024);
        // The failure reaches the caller as well as the notices; recording it does not swallow it.
        EXPECT_NE(failureOf(installGrantedPackage(service, notices, package(8))), nullptr);
    }
    EXPECT_FALSE(awaitTask(local->isPackageDownloaded(8)));
    EXPECT_EQ(notices->take(),
              (std::vector<SetAsideNotice>{
                  {kGrantedPackageTitle, grantedPackageFailureMessage(StorageFullException().userMessage())}}))
        << "told once, in the download's words";

    awaitTask(service->downloadAndStorePackage(package(8), {}));
    EXPECT_EQ(storedQuestionIds(8).size(), 3000u) << "the user's own download installs it later";
}

TEST_F(PackageDownloadServiceTest, ACategoryWithTwoAncestorsWritesThreeRowsRootFirst)
{
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 2)));
    const auto chain =
        categoryChain({{1, QStringLiteral("کنکور")}, {2, QStringLiteral("ریاضی")}, {3, QStringLiteral("هندسه")}});
    // An empty callback is enough for a caller that does not follow the progress.
    awaitTask(service->downloadAndStorePackage(package(7, chain), {}));

    // Each row points to the one before it, 3 to 2 and 2 to 1, and the root has no parent. The
    // package itself refers to the last node alone.
    EXPECT_EQ(awaitTask(local->getAllCategories()),
              (std::vector<TestCategoryData>{{.id = 1, .parent = std::nullopt, .title = QStringLiteral("کنکور")},
                                             {.id = 2, .parent = 1, .title = QStringLiteral("ریاضی")},
                                             {.id = 3, .parent = 2, .title = QStringLiteral("هندسه")}}));
    EXPECT_EQ(awaitTask(local->getPackageById(7)),
              (TestPackageData{.id = 7, .catId = 3, .title = QStringLiteral("بسته 7"), .price = 12.5}));
    const auto stored = awaitTask(local->getQuestionById(1));
    ASSERT_TRUE(stored.has_value());
    // Id 12 comes from the fixture's rule, 1 * 10 + 2. The text is compact and keeps the order of
    // keys that the server sent.
    EXPECT_EQ(stored->option2, QStringLiteral(R"({"id":12,"text":"گزینه 2","image":null,"video":null,"audio":null})"));
    EXPECT_EQ(stored->answerAttachment, std::nullopt) << "an empty content object is stored as NULL";
}

TEST_F(PackageDownloadServiceTest, AFailureInTheLastStepKeepsThePreviousPackage)
{
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 3)));
    awaitTask(service->downloadAndStorePackage(package(7), {}));

    // The update renames the package and brings other questions; the last insert fails.
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 20, 3)));
    // Ids 20 and 21 go in before the trigger stops 22. In SQLite, ABORT takes back just the
    // failing statement and leaves the earlier ones of the transaction in place, so finding the
    // old package below shows that the install as a whole is rolled back.
    execute("CREATE TEMP TRIGGER injected BEFORE INSERT ON test_item WHEN NEW.id = 22 "
            "BEGIN SELECT RAISE(ABORT, 'injected'); END;");
    EXPECT_TRUE(failureOf(service->downloadAndStorePackage(package(7, {}, QStringLiteral("نام تازه")), {})));

    EXPECT_EQ(storedQuestionIds(7), (std::vector<qint64>{1, 2, 3}));
    // The new title is gone too, so the package row and its questions change together or not at
    // all.
    EXPECT_EQ(awaitTask(local->getPackageById(7))->title, QStringLiteral("بسته 7"));
}

TEST_F(PackageDownloadServiceTest, RowsOfAnotherPackageAreRefusedBeforeAnythingIsWritten)
{
    // The answer is well formed and comes from the path of package 7, but its rows name package 8.
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(8, 1, 2)));
    EXPECT_TRUE(failureOf(service->downloadAndStorePackage(package(7), {})));
    EXPECT_FALSE(awaitTask(local->isPackageDownloaded(7)));
    // Without a category row either, the refusal left no trace of the package's chain.
    EXPECT_TRUE(awaitTask(local->getAllCategories()).empty());
}

// Answers that end in a failure, with nothing written.
struct BadAnswerCase {
    const char* name;
    ScriptedAnswer answer;
    std::optional<AppNetworkExceptionReason> reason; // none: a plain AppException
};

class BadAnswerTest : public PackageDownloadServiceTest, public ::testing::WithParamInterface<BadAnswerCase> {};

TEST_P(BadAnswerTest, FailsAsDataFailedAndWritesNothing)
{
    // Copied from the case, so the status and body are the one difference between the runs.
    server.answer(path(7), GetParam().answer);
    try {
        awaitTask(service->downloadAndStorePackage(package(7), {}));
        // Needed because a download that succeeded would otherwise pass by the catch block
        // unnoticed.
        FAIL() << "the download succeeded";
    } catch (const DataFailed& failed) {
        // DataFailed carries the underlying error. The cast gives null where that is not a network
        // error, and the comparison below then expects the case to name no reason.
        const auto* network = dynamic_cast<const AppNetworkException*>(failed.error().get());
        EXPECT_EQ(network ? std::optional(network->reason()) : std::nullopt, GetParam().reason);
    }
    EXPECT_FALSE(awaitTask(local->isPackageDownloaded(7)));
    EXPECT_TRUE(awaitTask(local->getAllCategories()).empty());
}

// HttpError fails on its status and so has a network reason. The others arrive with 200 and fail
// on their content: broken JSON, a list that is missing, null or another kind, and a number where
// a boolean belongs.
INSTANTIATE_TEST_SUITE_P(
    Downloads, BadAnswerTest,
    ::testing::Values(BadAnswerCase{"HttpError", ScriptedAnswer::json(500, R"({"data":null})"),
                                    AppNetworkExceptionReason::responseError},
                      BadAnswerCase{"InvalidJson", ScriptedAnswer::json(200, R"({"data":[)"), std::nullopt},
                      BadAnswerCase{"DataMissing", ScriptedAnswer::json(200, R"({"metadata":null})"), std::nullopt},
                      BadAnswerCase{"DataNull", ScriptedAnswer::json(200, R"({"data":null})"), std::nullopt},
                      BadAnswerCase{"DataNotAList", ScriptedAnswer::json(200, R"({"data":{"id":1}})"), std::nullopt},
                      BadAnswerCase{"WrongKindInAQuestion",
                                    ScriptedAnswer::json(200, R"({"data":[{"id":1,"quiz_package":7,"favorite":1}]})"),
                                    std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A download still out at the logout lands in nobody's question bank: once the next user has
// signed in it would be theirs.
TEST_F(PackageDownloadServiceTest, APackageArrivingAfterTheLogoutIsNotInstalled)
{
    using namespace std::chrono_literals;
    const auto logOutOnceAsked = [this](int requests) {
        // Waits until the request has reached the server, so the session ends after the question
        // was sent and, thanks to the delayed answer, before the package is there.
        ASSERT_TRUE(eventually([&] { return server.requestCount(path(7)) == requests; }));
        AccountSession::end();
    };
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 2)).after(200ms));
    auto file = service->downloadAndStorePackage(package(7), {});
    // The count goes on from one download to the next: 1 for this one, 2 for the fetch below.
    logOutOnceAsked(1);
    EXPECT_THROW(awaitTask(std::move(file)), AccountSessionEnded);
    EXPECT_FALSE(awaitTask(local->isPackageDownloaded(7)));

    // Passes true so that this download would store its questions as well; with false the check
    // after it would prove nothing.
    auto questions = service->fetchPackageQuestions(package(7), true);
    logOutOnceAsked(2);
    EXPECT_THROW(awaitTask(std::move(questions)), AccountSessionEnded);
    EXPECT_FALSE(awaitTask(local->isPackageDownloaded(7)));
}

TEST_F(PackageDownloadServiceTest, AnEmptyListInstallsNothing)
{
    server.answer(path(7), ScriptedAnswer::json(200, R"({"data":[]})"));
    // An empty list is a valid answer, so the task ends normally with no value, unlike the null or
    // missing list in BadAnswerTest, which fails.
    EXPECT_EQ(awaitTask(service->downloadAndStorePackage(package(7), {})), std::nullopt);
    EXPECT_FALSE(awaitTask(local->isPackageDownloaded(7)));
}

TEST_F(PackageDownloadServiceTest, OfflineFailsWithoutSendingAnything)
{
    goOffline();
    try {
        awaitTask(service->downloadAndStorePackage(package(7), {}));
        FAIL() << "the download succeeded";
    } catch (const DataFailed& failed) {
        // The cause is an exception of its own type, which lets a caller tell being offline from
        // an error of the server.
        EXPECT_TRUE(dynamic_cast<const NoInternetException*>(failed.error().get()));
    }
    EXPECT_EQ(server.requestCount(path(7)), 0);
}

TEST_F(PackageDownloadServiceTest, FetchingQuestionsAsksInTheCategoryAndStoresOnlyWhenAsked)
{
    server.answer(path(7), ScriptedAnswer::json(200, packageBody(7, 1, 2)));
    // With false as the last argument the questions come back as entities and the database stays
    // untouched.
    const auto questions =
        awaitTask(service->fetchPackageQuestions(package(7, categoryChain({{5, QStringLiteral("درس")}})), false));
    ASSERT_TRUE(questions.has_value());
    ASSERT_EQ(questions->size(), 2u);
    EXPECT_EQ((*questions)[0].option2->text, QStringLiteral("گزینه 2"));
    EXPECT_FALSE((*questions)[0].options.has_value());
    EXPECT_FALSE(awaitTask(local->isPackageDownloaded(7))) << "nothing is written without storing";
    // The category's id goes along as a query parameter; without a category the parameter is left
    // out, as the second request shows.
    EXPECT_EQ(server.requests(path(7)).last().query.queryItemValue(QStringLiteral("cat_id")), QStringLiteral("5"));

    TestPackageEntity withoutCategory = package(7);
    // package() puts in a default category when given none, so it has to be taken out here.
    withoutCategory.category.reset();
    // Left to its default, the second argument makes the call store the questions. The result is
    // then none although two were installed, so a caller that stores cannot read "no value" as "no
    // questions".
    EXPECT_EQ(awaitTask(service->fetchPackageQuestions(withoutCategory)), std::nullopt);
    EXPECT_FALSE(server.requests(path(7)).last().query.hasQueryItem(QStringLiteral("cat_id")));
    EXPECT_EQ(storedQuestionIds(7), (std::vector<qint64>{1, 2}));
    // Stored from entities, every content is its five-key object, the empty one included.
    EXPECT_EQ(awaitTask(local->getQuestionById(1))->answerAttachment,
              QStringLiteral(R"({"id":null,"text":null,"image":null,"video":null,"audio":null})"));
}

TEST_F(PackageDownloadServiceTest, FetchingAPackageWithoutQuestionsWritesNothing)
{
    // A null or missing list counts as no questions here, whereas downloadAndStorePackage fails on
    // both.
    for (const char* body : {R"({"data":[]})", R"({"data":null})", R"({"metadata":null})"}) {
        SCOPED_TRACE(body);
        server.answer(path(7), ScriptedAnswer::json(200, body));
        // Runs with storing switched on by default, so the check below shows that an empty answer
        // does not even write the package row.
        EXPECT_EQ(awaitTask(service->fetchPackageQuestions(package(7))), std::nullopt);
        EXPECT_FALSE(awaitTask(local->isPackageDownloaded(7)));
    }
}

} // namespace
} // namespace zendor::test
