/*
 * Checks the scripted HTTPS server from the client's side: body modes, answer sequences, recorded
 * requests, certificates and stalled answers. Most tests script a path and then call get, which
 * blocks until the reply is finished, so what the server recorded can be read right afterwards.
 * The stall test sends its request by hand because it has to look at the reply while it is still
 * open.
 */
#include "tests/test_support/test_https_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <gtest/gtest.h>

#include <memory>

namespace zendor::test {
namespace {

using Body = ScriptedAnswer::Body;

// The server is shared by every later network test, so its own promises are
// checked here with a bare QNetworkAccessManager.
class TestHttpsServerTest : public ::testing::Test {
protected:
    // Fails the test after five seconds without an answer, yet still returns the unfinished reply:
    // gtest's ASSERT macros need a void function, so EXPECT is used here.
    std::unique_ptr<QNetworkReply> get(const QString& pathAndQuery, const QByteArray& trustedCa)
    {
        QNetworkRequest request(QUrl("https://" + server.hostAndPort() + pathAndQuery));
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // Replaces the default list, so for this request the given authority is the only one
        // trusted.
        ssl.setCaCertificates(QSslCertificate::fromData(trustedCa));
        request.setSslConfiguration(ssl);
        request.setRawHeader("X-Probe", "1");
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        EXPECT_TRUE(finished.wait(5000));
        return reply;
    }

    TestHttpsServer server;
    // Declared after the server and therefore destroyed before it.
    QNetworkAccessManager manager;
};

TEST_F(TestHttpsServerTest, AnswersEveryBodyModeThatQtReadsBack)
{
    const QByteArray payload = QByteArray(5000, 'x');
    struct Case {
        Body mode;
        bool complete;
    };
    // The same path is scripted anew in each round, and the new answer has to replace the old one.
    // Qt unpacks gzip by itself, so that mode must give back the same 5000 bytes; for the dropped
    // body only the error counts.
    for (const Case c :
         {Case{Body::sized, true}, Case{Body::chunked, true}, Case{Body::gzip, true}, Case{Body::dropped, false}}) {
        server.answer("/p", ScriptedAnswer::json(200, payload).with(c.mode));
        const auto reply = get("/p", server.caPem());
        SCOPED_TRACE(static_cast<int>(c.mode));
        if (c.complete) {
            EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
            EXPECT_EQ(reply->readAll(), payload);
        } else {
            EXPECT_NE(reply->error(), QNetworkReply::NoError);
        }
    }
}

TEST_F(TestHttpsServerTest, RecordsRequestsAndPlaysSequencesThenKeepsTheLastAnswer)
{
    // Two answers serve three requests: 401, 200, then 200 again.
    server.answerSequence("/s", {ScriptedAnswer::json(401, "{}"), ScriptedAnswer::json(200, "{}")});
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i)
        statuses.push_back(
            get("/s?page=2", server.caPem())->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    EXPECT_EQ(statuses, (std::vector<int>{401, 200, 200}));
    // Requests are looked up by path without the query, and the header sent as X-Probe is found
    // under its lower-case name.
    const QList<RecordedRequest> seen = server.requests("/s");
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].query.queryItemValue("page"), "2");
    EXPECT_EQ(seen[0].header("x-probe"), "1");
    EXPECT_EQ(get("/unscripted", server.caPem())->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

TEST_F(TestHttpsServerTest, EachServerHasItsOwnAuthority)
{
    const TestHttpsServer other;
    server.answer("/p", ScriptedAnswer::json(200, "{}"));
    // This server's certificate was not issued by the other's authority, so the handshake fails
    // before any HTTP answer.
    EXPECT_EQ(get("/p", other.caPem())->error(), QNetworkReply::SslHandshakeFailedError);
}

TEST_F(TestHttpsServerTest, StalledAnswerWaitsForRelease)
{
    server.answer("/stall", ScriptedAnswer::stalled());
    QNetworkRequest request(QUrl("https://" + server.hostAndPort() + "/stall"));
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(QSslCertificate::fromData(server.caPem()));
    request.setSslConfiguration(ssl);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Without this wait, the check below could pass merely because the request had not yet
    // arrived.
    ASSERT_TRUE(server.waitForRequests("/stall", 1));
    EXPECT_FALSE(reply->isFinished());
    server.releaseStalls();
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
}

} // namespace
} // namespace zendor::test
