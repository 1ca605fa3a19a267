/*
 * Checks what a download hands to its caller and what it leaves on disk. Without a file name the
 * caller gets the text and the folder ends up empty; with one the file stays and the caller gets
 * its path. The tests script the answer on the loopback server, await the download and then
 * inspect the temporary folder, also after an HTTP error, a dropped connection and a failed write.
 */
#include "tests/network/api_client_fixture.h"
#include "tests/test_support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace zendor::test {
namespace {

using Body = ScriptedAnswer::Body;

// The client is a member of the derived class, so it is built after the fixture's server, tokens
// and folder, and destroyed before them.
class ApiClientDownloadTest : public ApiClientTest {
protected:
    // Names of the files directly in the download folder; subfolders are not listed.
    QStringList filesLeft() const { return QDir(downloads.path()).entryList(QDir::Files); }

    std::unique_ptr<ApiClient> client = makeClient();
    // 14 bytes, 200,000 spaces and 2 bytes make 200,016 bytes of valid JSON, since blanks are
    // allowed inside an empty array.
    const QByteArray package = QByteArray(R"({"questions":[)") + QByteArray(200000, ' ') + "]}";
};

TEST_F(ApiClientDownloadTest, ReportsProgressOnlyWhenTheLengthIsKnownAndReturnsTheText)
{
    struct Case {
        Body mode;
        bool progress;
    };
    // The same path is scripted anew for each way of sending the body; only a plain body with its
    // length gives a total to take a percentage of.
    for (const Case c : {Case{Body::sized, true}, Case{Body::chunked, false}, Case{Body::gzip, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        server.answer(api("package/1"), ScriptedAnswer::json(200, package).with(c.mode));
        QStringList reports;
        const QString text =
            awaitTask(client->downloadFile("package/1", [&](const QString& percent) { reports.append(percent); }));
        EXPECT_EQ(text.toUtf8(), package);
        EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(',').toStdString();
        if (c.progress) {
            ASSERT_FALSE(reports.isEmpty());
            EXPECT_EQ(reports.last(), "100%");
            // Filtering keeps the reports that are one to three digits and a percent sign, so
            // equal sizes mean that no report has another form.
            EXPECT_EQ(reports.filter(QRegularExpression("^\\d{1,3}%$")).size(), reports.size());
        } else {
            EXPECT_TRUE(reports.isEmpty()) << reports.join(',').toStdString();
        }
    }
    const RecordedRequest seen = server.requests().last();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_NE(seen.header("accept-encoding"), "*"); // Qt negotiates, and then decodes
    EXPECT_EQ(seen.header("connection").toLower(), "keep-alive");
}

TEST_F(ApiClientDownloadTest, AnApkNameGivesThePathOfAFileInThePrivateFolder)
{
    server.answer(api("app"), ScriptedAnswer::json(200, "APK").with(Body::sized));
    DownloadOptions options;
    options.fileName = "../zendor.apk"; // only the last segment counts
    const QString path = awaitTask(client->downloadFile("app", {}, options));
    EXPECT_TRUE(path.startsWith(downloads.path() + "/"));
    // Only the end of the name is compared, because the client may put something before it to keep
    // downloads apart.
    EXPECT_TRUE(path.endsWith("zendor.apk"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "APK");
}

TEST_F(ApiClientDownloadTest, AMissingDownloadFolderIsCreatedForTheOwnerAlone)
{
    // Set up by hand rather than through makeClient, because the folder must not exist yet, and
    // neither must its parent "cache".
    ApiClientSettings settings;
    settings.api.domain = server.hostAndPort();
    settings.trustedCaFile = server.caFilePath();
    settings.downloadFolder = downloads.filePath("cache/downloads");
    ApiClient fresh(settings, tokens, [] {});
    server.answer(api("app"), ScriptedAnswer::json(200, "APK"));
    DownloadOptions options;
    options.fileName = "zendor.apk";
    awaitTask(fresh.downloadFile("app", {}, options));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(settings.downloadFolder).constData(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0700 lets the owner in and
    // nobody else.
    EXPECT_EQ(info.st_mode & 0777u, 0700u);
}

TEST_F(ApiClientDownloadTest, ConcurrentDownloadsOfOneNameDoNotMix)
{
    // Both files outlive their downloads (a kept name returns the path), so one shared
    // name would leave both callers reading the answer that finished last.
    server.answer(api("p/1"), ScriptedAnswer::json(200, "first").after(std::chrono::milliseconds(200)));
    // Answers at once while p/1 waits 200 ms, so the download started second finishes first.
    server.answer(api("p/2"), ScriptedAnswer::json(200, "second"));
    DownloadOptions options;
    options.fileName = "zendor.apk";
    auto slow = client->downloadFile("p/1", {}, options);
    auto fast = client->downloadFile("p/2", {}, options);
    const QString fastPath = awaitTask(std::move(fast));
    const QString slowPath = awaitTask(std::move(slow));
    EXPECT_NE(fastPath, slowPath);
    for (const auto& [path, content] : {std::pair{fastPath, "second"}, std::pair{slowPath, "first"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(file.readAll(), content) << path.toStdString();
    }
}

TEST_F(ApiClientDownloadTest, AFailedDownloadLeavesNoFileAndFailsInTheFamily)
{
    server.answer(api("gone"), ScriptedAnswer::json(404, R"({"detail":"no"})"));
    const AppExceptionPtr notFound = failureOf(client->downloadFile("gone"));
    EXPECT_EQ(reasonOf(notFound), AppNetworkExceptionReason::responseError);
    server.answer(api("cut"), ScriptedAnswer::json(200, package).with(Body::dropped));
    // The status is 200 but the body breaks off, so there is no response error to report and the
    // plain exception is expected.
    EXPECT_TRUE(isExactly<AppException>(failureOf(client->downloadFile("cut"))));
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(ApiClientDownloadTest, AnAnswerThatCannotBeWrittenFailsAsStorageFullAndLeavesNoFile)
{
    const QByteArray large(512 * 1024, 'x');
    server.answer(api("large"), ScriptedAnswer::json(200, large));
    AppExceptionPtr failure;
    {
        // The answer is 512 KB against a limit of 64 KB, so writing fails partway. The block ends
        // the limit's lifetime before the checks run.
        const FileSizeLimit full(64 * 1024);
        failure = failureOf(client->downloadFile("large"));
    }
    EXPECT_TRUE(isExactly<StorageFullException>(failure));
    EXPECT_TRUE(filesLeft().isEmpty());
    // Not a cancel: nothing was canceled, and the answer is asked for once.
    EXPECT_EQ(server.requestCount(api("large")), 1);
}

} // namespace
} // namespace zendor::test
