/*
 * Checks how the API client treats slow connections: a transfer that keeps above a least rate may
 * run on, one that trickles below it is cut, and one that stops moving is cut by the stall
 * time-out. Clients reach a scripted loopback server directly or through a throttled line. Elapsed
 * time, request counts and log text then tell which rule ended a transfer.
 */
#include "tests/network/api_client_fixture.h"

#include "tests/test_support/log_capture.h"
#include "tests/test_support/throttled_line.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

// Time runs sixty times faster here: the rule's minute is a second, and the rates are raised
// to match, so a line twelve times the least rate, as 24 KB/s is to 2 KB/s, still moves
// megabytes for several windows, past any fixed total a request could be given.
class ApiClientSlowLineTest : public ApiClientTest {
protected:
    // Runs even when an ASSERT leaves a test early, so stalled answers are let go before the
    // fixture's server is destroyed.
    void TearDown() override { server.releaseStalls(); }

    // The host replaces the loopback settings' own domain, so the same scripted server can be
    // reached directly or through a throttled line.
    std::unique_ptr<ApiClient> clientOver(const QString& host, qint64 leastRate, std::chrono::milliseconds stall)
    {
        ApiClientSettings settings = loopbackClientSettings(server, downloads.path(), stall);
        settings.api.domain = host;
        settings.steadyBytesPerSecond = leastRate;
        settings.steadyWindow = 1s;
        return std::make_unique<ApiClient>(settings, tokens, [] {});
    }
};

// The least rate is a twelfth of the line's, for the upload 1048576 / 12 = 87381 bytes a second,
// so a steady transfer stays well clear of it.
TEST_F(ApiClientSlowLineTest, SteadyTransfersFinishHoweverLongTheyTake)
{
    constexpr qint64 kUploadRate = 1024 * 1024;
    constexpr qint64 kDownloadRate = 8 * 1024 * 1024;
    const QByteArray photo(5 * 1024 * 1024, 'p');
    const QString photoPath = downloads.filePath("photo.jpg");
    QFile file(photoPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(photo) == photo.size());
    file.close();
    const QByteArray package(40 * 1000 * 1000, 'q');
    server.answer(api("profile/"), ScriptedAnswer::json(200, R"({"ok":1})"));
    server.answer(api("package"), ScriptedAnswer::json(200, package));

    {
        SCOPED_TRACE("a 5 MiB photo sent at twelve times the least rate");
        const ThrottledLine line(static_cast<quint16>(server.port()), kUploadRate);
        const auto client = clientOver(line.hostAndPort(), kUploadRate / 12, 2s);
        RequestOptions options;
        options.data = FormData{{{"avatar", FormFile{photoPath}}}};
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(awaitTask(client->sendRequest("profile/", RequestType::put, options)), Json::parse(R"({"ok":1})"));
        // 5 MiB at 1 MiB/s needs about 5 s, and the 40 MB below at 8 MiB/s about 4.8 s; the 3 s
        // floor still spans several windows.
        EXPECT_GT(clock.elapsed(), 3000) << "the line did not hold the upload back";
        const QList<RecordedRequest> received = server.requests(api("profile/"));
        // One request means the slow upload was not cut and sent again. The test must stop here
        // otherwise, as front() is undefined on an empty list.
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received.front().formParts.value("avatar").content.size(), photo.size());
    }
    {
        SCOPED_TRACE("a 40 MB package received at twelve times the least rate");
        const ThrottledLine line(static_cast<quint16>(server.port()), kDownloadRate);
        const auto client = clientOver(line.hostAndPort(), kDownloadRate / 12, 2s);
        DownloadOptions options;
        options.fileName = QStringLiteral("package.apk"); // answers the file's path
        QElapsedTimer clock;
        clock.start();
        const QString saved = awaitTask(client->downloadFile("package", {}, options), 120s);
        EXPECT_GT(clock.elapsed(), 3000) << "the line did not hold the download back";
        EXPECT_EQ(QFileInfo(saved).size(), package.size());
        EXPECT_EQ(server.requestCount(api("package")), 1);
    }
}

// The body is 210 bytes, so about 20 arrive in a one-second window against the 1024 required. Two
// tries, each cut after roughly one window, end well under the 8 s limit.
TEST_F(ApiClientSlowLineTest, ADripIsCutAsATimeOutLongBeforeItEnds)
{
    const QByteArray body = R"({"pad":")" + QByteArray(200, 'x') + R"("})"; // 10 s at 50 ms a byte
    server.answer(api("drip"), ScriptedAnswer::json(200, body).dripped(50ms));
    // The drip moves every 50 ms, so the stall time-out alone would never end it.
    const auto client = clientOver(server.hostAndPort(), 1024, 2s);
    const struct {
        const char* name;
        std::function<AppExceptionPtr()> run;
    } cases[] = {
        {"a request", [&] { return failureOf(client->sendRequest("drip", RequestType::get)); }},
        {"a download", [&] { return failureOf(client->downloadFile("drip")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases ask for the same path, so the first case's requests must be subtracted from
        // the second's count.
        const int before = server.requestCount(api("drip"));
        const LogCapture log;
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(isExactly<AppException>(c.run()));
        EXPECT_LT(clock.elapsed(), 8000) << "each try of the drip takes 10 s";
        EXPECT_EQ(server.requestCount(api("drip")) - before, 2) << "a time-out is tried once more";
        EXPECT_TRUE(log.contains("type: timeout") && log.contains("less than 1024 bytes in 1000 ms while receiving"))
            << log.joined().toStdString();
    }
    // A download that was cut must leave no partial file behind.
    EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files).isEmpty());
}

// The 400 ms stall limit is shorter than the 1 s rate window, so the stall rule fires first and
// the log names it instead of a byte count.
TEST_F(ApiClientSlowLineTest, ASilentServerIsCutAtTheStallTime)
{
    constexpr auto kStall = 400ms;
    const struct {
        const char* name;
        ScriptedAnswer answer;
    } cases[] = {
        {"before its answer", ScriptedAnswer::stalled()},
        {"after its answer's headers", ScriptedAnswer::json(200, "{}").dripped(1h)},
    };
    const auto client = clientOver(server.hostAndPort(), 1024, kStall);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(api("silent"), c.answer);
        const LogCapture log;
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(isExactly<AppException>(failureOf(client->sendRequest("silent", RequestType::get))));
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_EQ(log.lines().filter("no progress for 400 ms while receiving").size(), 2)
            << "tried twice, each cut at the stall time\n"
            << log.joined().toStdString();
        // Lets the held answer go before the next case scripts the same path.
        server.releaseStalls();
    }
}

} // namespace
} // namespace zendor::test
