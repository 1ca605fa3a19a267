
/*
 * Runs fetchDecoded and downloadDecoded against a scripted server and checks both sides of their
 * contract: the decoded value on success, and on failure one exception of the app's own family
 * plus one log line. Each test scripts the answer first, then starts the call and waits for its
 * value or its failure. The log is captured from before the call, so the line count covers all of
 * it.
 */
#include "core/network/remote_fetch.h"
#include "tests/network/api_client_fixture.h"
#include "tests/test_support/log_capture.h"

#include <QLoggingCategory>

#include <functional>

namespace zendor::test {
namespace {

Q_LOGGING_CATEGORY(lcRemoteTest, "zendor.remotetest")

const QString kLead = QStringLiteral("remote call failed: ");

// Compares the dynamic type, so an exception of a derived class does not pass for its base. The
// null check comes first because typeid on a dereferenced null pointer throws std::bad_typeid.
template <class E>
bool exactly(const AppExceptionPtr& e)
{
    return e && typeid(*e) == typeid(E);
}

std::optional<qint64> countOf(const Json& body)
{
    return json::optionalInt(body, "count");
}

// The data source body against a loopback server: what it answers, and the failure it
// throws with the one line it logs.
class RemoteFetchTest : public ApiClientTest {
protected:
    QCoro::Task<std::optional<qint64>> fetchCount()
    {
        return fetchDecoded(client, {QStringLiteral("counts/")}, &countOf, {lcRemoteTest, kLead});
    }

    // Counts the lines that contain the text, not its occurrences, so a failure logged twice gives
    // 2.
    int linesWith(const LogCapture& log, const QString& text) const
    {
        return static_cast<int>(log.lines().filter(text).size());
    }

    std::shared_ptr<ApiClient> client{makeClient()};
};

TEST_F(RemoteFetchTest, AnswersTheDecodedBody)
{
    server.answer(api("counts/"), ScriptedAnswer::json(200, R"({"count": 3})"));
    EXPECT_EQ(awaitTask(fetchCount()), 3);
}

// The name becomes part of the test's name, where gtest takes only letters, digits and
// underscores. The logged text needs to be just a part of the line.
struct FailureCase {
    const char* name;
    ScriptedAnswer answer;
    std::function<bool(const AppExceptionPtr&)> isExpected;
    QString logged;
};

class RemoteFetchFailureTest : public RemoteFetchTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteFetchFailureTest, ThrowsInsideTheFamilyAndLogsOnce)
{
    server.answer(api("counts/"), GetParam().answer);
    const LogCapture log;
    const AppExceptionPtr failure = failureOf(fetchCount());
    EXPECT_TRUE(GetParam().isExpected(failure)) << (failure ? failure->text().toStdString() : "no failure");
    EXPECT_EQ(linesWith(log, GetParam().logged), 1) << log.joined().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteFetchFailureTest,
    ::testing::Values(FailureCase{"ErrorAnswerKeepsItsKind", ScriptedAnswer::json(404, R"({"data": null})"),
                                  &exactly<AppNetworkResponseException>,
                                  kLead + QStringLiteral("AppNetworkResponseException")},
                      FailureCase{"WrongKindBecomesAPlainAppException", ScriptedAnswer::json(200, R"({"count": "3"})"),
                                  &exactly<AppException>, QStringLiteral("Unreadable answer of counts/:")}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RemoteFetchTest, ADownloadThatDoesNotParseBecomesAPlainAppException)
{
    server.answer(api("files/1"), ScriptedAnswer::json(200, "not json"));
    const LogCapture log;
    // The decoder's own parse error must not reach the caller: it has to arrive as a plain
    // AppException, like a wrong field type in fetchDecoded.
    auto download =
        downloadDecoded(client, QStringLiteral("files/1"), {},
                        [](const QString& text) { return Json::parse(text.toStdString()); }, {lcRemoteTest});
    EXPECT_TRUE(exactly<AppException>(failureOf(std::move(download))));
    EXPECT_EQ(linesWith(log, QStringLiteral("Unreadable answer of files/1:")), 1) << log.joined().toStdString();
}

TEST_F(RemoteFetchTest, TheTaskHoldsTheClientUntilTheAnswer)
{
    server.answer(api("counts/"), ScriptedAnswer::json(200, R"({"count": 1})"));
    // The client is passed as a shared pointer, and the task has to keep its own share: the
    // fixture's is gone before the answer is awaited.
    auto call = fetchDecoded(client, {QStringLiteral("counts/")}, &countOf, {lcRemoteTest});
    // The data source's owner may go while the request runs.
    client.reset();
    EXPECT_EQ(awaitTask(std::move(call)), 1);
}

} // namespace
} // namespace zendor::test
