/*
 * Checks when and how a coroutine goes on after waiting for a network reply or a sleep. A small
 * coroutine waits for a reply, notes its resumption in a shared list and returns what it saw; the
 * tests finish, abort or delete the reply and compare both. The sleep test records end times in
 * the same spirit.
 */
#include "core/utils/awaiters.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/test_https_server.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

class AwaitersTest : public ::testing::Test {
protected:
    // The server's certificate is accepted through its own CA, set for this request alone. The
    // reply is a child of the manager, but a test may delete it sooner.
    QNetworkReply* get(const QString& path)
    {
        QNetworkRequest request(QUrl("https://" + server.hostAndPort() + path));
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(QSslCertificate::fromData(server.caPem()));
        request.setSslConfiguration(ssl);
        return manager.get(request);
    }

    // Declared before the manager, so it is destroyed after it and outlives any reply still open.
    TestHttpsServer server;
    QNetworkAccessManager manager;
};

// What the awaiting coroutine saw when it went on.
struct Resumption {
    bool finished = false;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Both parameters are held by the coroutine itself: the QPointer turns null if the reply is
// deleted, and the shared list lives on while the coroutine is suspended.
QCoro::Task<Resumption> awaitReply(QPointer<QNetworkReply> reply, std::shared_ptr<std::vector<QString>> order)
{
    // Throws ReplyDestroyed if the reply is deleted during the wait, and then nothing below runs.
    co_await ReplyFinished(reply);
    order->push_back(QStringLiteral("resumed"));
    if (!reply)
        co_return Resumption{};
    Resumption seen;
    seen.finished = reply->isFinished();
    seen.error = reply->error();
    if (seen.error == QNetworkReply::NoError)
        seen.body = reply->readAll();
    co_return seen;
}

TEST_F(AwaitersTest, AReplyResumesItsAwaiterFromItsFinishedSignalBeforeLaterSlots)
{
    server.answer("/late", ScriptedAnswer::json(200, "late").after(200ms));
    const std::unique_ptr<QNetworkReply> reply(get("/late"));
    const auto order = std::make_shared<std::vector<QString>>();
    // The wait must begin before the slot below is connected: Qt calls slots in the order of their
    // connection, which is what the expected list relies on.
    auto awaiting = awaitReply(reply.get(), order);
    QObject::connect(reply.get(), &QNetworkReply::finished,
                     [order] { order->push_back(QStringLiteral("later slot")); });
    EXPECT_TRUE(order->empty());

    const Resumption seen = awaitTask(std::move(awaiting));
    EXPECT_TRUE(seen.finished);
    EXPECT_EQ(seen.body, "late");
    EXPECT_EQ(*order, (std::vector<QString>{QStringLiteral("resumed"), QStringLiteral("later slot")}));
}

TEST_F(AwaitersTest, AnAbortedReplyResumesWithItsError)
{
    server.answer("/stalled", ScriptedAnswer::stalled());
    const std::unique_ptr<QNetworkReply> reply(get("/stalled"));
    auto awaiting = awaitReply(reply.get(), std::make_shared<std::vector<QString>>());
    // Waiting for the request to arrive makes sure the abort hits a reply in flight, not one that
    // was never sent.
    ASSERT_TRUE(server.waitForRequests("/stalled", 1));
    reply->abort();

    const Resumption seen = awaitTask(std::move(awaiting));
    EXPECT_TRUE(seen.finished);
    EXPECT_EQ(seen.error, QNetworkReply::OperationCanceledError);
    server.releaseStalls();
}

TEST_F(AwaitersTest, AFinishedOrMissingReplyGoesOnWithoutSuspending)
{
    server.answer("/done", ScriptedAnswer::json(200, "done"));
    const std::unique_ptr<QNetworkReply> finished(get("/done"));
    ASSERT_TRUE(eventually([&] { return finished->isFinished(); }));
    // Deleting the reply clears the QPointer, so the loop below passes a null pointer for this
    // case.
    QPointer<QNetworkReply> gone(get("/done"));
    delete gone.data();

    for (QNetworkReply* reply : {finished.get(), gone.data()}) {
        const auto order = std::make_shared<std::vector<QString>>();
        auto awaiting = awaitReply(reply, order);
        // No event ran: the coroutine went on within the call.
        EXPECT_EQ(*order, std::vector<QString>{QStringLiteral("resumed")});
        EXPECT_EQ(awaitTask(std::move(awaiting)).body, reply ? QByteArray("done") : QByteArray());
    }
}

TEST_F(AwaitersTest, AReplyDeletedWithItsManagerResumesItsAwaiterWithAFailure)
{
    server.answer("/stalled", ScriptedAnswer::stalled());
    // A manager of its own lets the test destroy it early, and the reply with it, while the
    // fixture's manager stays.
    auto owner = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(QUrl("https://" + server.hostAndPort() + "/stalled"));
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(QSslCertificate::fromData(server.caPem()));
    request.setSslConfiguration(ssl);
    const auto order = std::make_shared<std::vector<QString>>();
    auto awaiting = awaitReply(owner->get(request), order);
    ASSERT_TRUE(server.waitForRequests("/stalled", 1));

    owner.reset(); // deletes the reply without its finishing
    EXPECT_TRUE(order->empty()) << "resumed from inside the deletion";
    EXPECT_THROW(awaitTask(std::move(awaiting)), ReplyDestroyed);
    // The exception left the coroutine at its wait, so the line that notes a resumption was not
    // reached.
    EXPECT_TRUE(order->empty());
    server.releaseStalls();
}

TEST(SleepForTest, SleepsEndInTheOrderOfTheirDurationsAndNoneEarly)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<std::pair<int, qint64>> ended;
    // The coroutines use the lambda's captures after suspending, so the lambda must stay a named
    // local that outlives them.
    const auto sleeper = [&](int milliseconds) -> QCoro::Task<> {
        co_await sleepFor(std::chrono::milliseconds(milliseconds));
        ended.emplace_back(milliseconds, clock.elapsed());
    };
    // The longest sleep starts first, so an order of ending that merely followed the order of
    // starting would fail.
    auto longer = sleeper(150);
    auto shorter = sleeper(30);
    auto none = sleeper(0);
    EXPECT_TRUE(ended.empty()) << "a sleep ended before the event loop ran";
    // The indexing below needs all three entries, so the test stops if one is missing.
    ASSERT_TRUE(eventually([&] { return ended.size() == 3; }));
    EXPECT_EQ(ended[0].first, 0);
    EXPECT_EQ(ended[1].first, 30);
    EXPECT_EQ(ended[2].first, 150);
    for (const auto& [milliseconds, at] : ended)
        EXPECT_GE(at, milliseconds);
}

} // namespace
} // namespace zendor::test
