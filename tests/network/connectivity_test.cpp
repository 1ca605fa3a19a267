#include "core/network/connection_checker.h"
#include "core/network/connectivity_service.h"
#include "core/network/network_info.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/log_capture.h"
#include "tests/test_support/loopback_listeners.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/test_https_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

// A busy thread: it works on until `span` has passed and sees none of its events meanwhile.
void keepTheThreadBusyFor(std::chrono::milliseconds span)
{
    const QDeadlineTimer done(span);
    while (!done.hasExpired()) {
    }
}

// Probes go to addresses of 127.0.0.0/8 sharing one port: an accepting listener, a
// black hole that never answers, and addresses with no listener, which refuse at once.
class ConnectionCheckerTest : public ::testing::Test {
protected:
    LoopbackListener open = LoopbackListener::accepting(QHostAddress("127.0.0.2"));
    LoopbackListener hole = LoopbackListener::blackHole(QHostAddress("127.0.0.3"), open.port());
    const QHostAddress refusing1{"127.0.0.4"};
    const QHostAddress refusing2{"127.0.0.5"};
    int answers = 0;

    std::unique_ptr<ConnectionChecker> checker(QList<QHostAddress> addresses, std::chrono::milliseconds timeout)
    {
        return std::make_unique<ConnectionChecker>(
            ConnectionCheckerSettings{std::move(addresses), open.port(), timeout}, [this](bool) { ++answers; });
    }
};

TEST_F(ConnectionCheckerTest, FirstAcceptedConnectionAnswersTrueWhileOthersArePending)
{
    // The black hole would hold the answer for a minute if it were awaited.
    const auto gate = checker({hole.address(), refusing1, open.address(), refusing2}, 60s);
    EXPECT_TRUE(awaitTask(gate->hasConnection(), 10s));
    EXPECT_EQ(answers, 1);
}

TEST_F(ConnectionCheckerTest, AllFailingAnswersFalseOnlyAfterTheLastProbe)
{
    const auto gate = checker({refusing1, hole.address(), refusing2}, 300ms);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(awaitTask(gate->hasConnection(), 10s));
    // The refusals come at once; only the black hole's own time-out ends the wait.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(answers, 1);
}

TEST_F(ConnectionCheckerTest, SingleProbesAndTheGate)
{
    const auto gate = checker({open.address()}, 300ms);
    EXPECT_TRUE(awaitTask(gate->probeAddress(open.address())));
    EXPECT_FALSE(awaitTask(gate->probeAddress(refusing1)));
    EXPECT_FALSE(awaitTask(gate->probeAddress(hole.address())));
    EXPECT_EQ(answers, 0); // single probes start no re-check

    NetworkInfo networkInfo(*gate);
    EXPECT_TRUE(awaitTask(networkInfo.isConnected()));
    const auto offline = checker({refusing1}, 300ms);
    EXPECT_FALSE(awaitTask(NetworkInfo(*offline).isConnected()));
}

TEST_F(ConnectionCheckerTest, AStalledThreadDoesNotCountAnAcceptingAddressAsOffline)
{
    // A busy machine: the thread comes back to its events only after the probe's time-out,
    // before the connect was started or while the system completed it.
    for (const bool connectStarted : {false, true}) {
        SCOPED_TRACE(connectStarted ? "stalled while connecting" : "stalled before connecting");
        const auto gate = checker({open.address()}, 100ms);
        QCoro::Task<bool> answer = gate->hasConnection();
        if (connectStarted)
            QCoreApplication::processEvents();
        keepTheThreadBusyFor(400ms);
        EXPECT_TRUE(awaitTask(std::move(answer), 10s));
    }
}

class ConnectivityServiceTest : public ::testing::Test {
protected:
    void TearDown() override { site.releaseStalls(); }

    std::unique_ptr<ConnectivityService> makeService()
    {
        ReachabilitySettings settings;
        settings.reachabilityUrl = QUrl("https://" + site.hostAndPort() + "/");
        settings.trustedCaFile = site.caFilePath();
        settings.attemptTimeout = 400ms;
        return std::make_unique<ConnectivityService>(settings);
    }

    // Runs one check to its end.
    void refresh(ConnectivityService& checked)
    {
        QSignalSpy finished(&checked, &ConnectivityService::checkFinished);
        checked.refreshConnectionStatus();
        ASSERT_TRUE(finished.wait(5000));
    }

    TestHttpsServer site;
    std::unique_ptr<ConnectivityService> service = makeService();
};

TEST_F(ConnectivityServiceTest, OnlyA200CountsAsReachableAndEachCheckTriesTwice)
{
    struct Case {
        int status;
        bool reachable;
        int requests;
    };
    for (const Case c : {Case{200, true, 1}, Case{204, false, 2}, Case{401, false, 2}, Case{500, false, 2}}) {
        SCOPED_TRACE(c.status);
        site.answer("/", ScriptedAnswer::json(c.status, c.status == 204 ? "" : "{}"));
        const int before = site.requestCount("/");
        EXPECT_EQ(awaitTask(service->checkReachability()), c.reachable);
        EXPECT_EQ(site.requestCount("/") - before, c.requests);
    }
}

TEST_F(ConnectivityServiceTest, RedirectsAreFollowedToTheFinalAnswer)
{
    ScriptedAnswer moved = ScriptedAnswer::json(302, "");
    moved.headers = {{"Location", "/home"}};
    site.answer("/", moved);
    site.answer("/home", ScriptedAnswer::json(200, "ok"));
    EXPECT_TRUE(awaitTask(service->checkReachability(1)));
}

TEST_F(ConnectivityServiceTest, OneTimeOutThenSuccessIsReachable)
{
    site.answerSequence("/", {ScriptedAnswer::stalled(), ScriptedAnswer::json(200, "ok")});
    EXPECT_TRUE(awaitTask(service->checkReachability()));
    EXPECT_EQ(site.requestCount("/"), 2);
    site.answer("/", ScriptedAnswer::stalled());
    EXPECT_FALSE(awaitTask(service->checkReachability()));
}

TEST_F(ConnectivityServiceTest, StatusIsPublishedOnlyWhileSomeoneListens)
{
    site.answer("/", ScriptedAnswer::json(503, "{}"));
    EXPECT_TRUE(service->isOnline());
    refresh(*service);
    EXPECT_FALSE(service->isOnline()); // changed with nobody listening, nothing published

    std::vector<ConnectionStatus> heard;
    {
        const auto subscription = service->listen([&](ConnectionStatus s) { heard.push_back(s); });
        EXPECT_EQ(service->listenerCount(), 1);
        site.answer("/", ScriptedAnswer::json(200, "ok"));
        refresh(*service);
    }
    EXPECT_EQ(service->listenerCount(), 0);
    EXPECT_EQ(heard, (std::vector<ConnectionStatus>{{true}}));
    site.answer("/", ScriptedAnswer::json(503, "{}"));
    refresh(*service);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ConnectivityServiceTest, AFailedRefreshIsLoggedWithItsStackTrace)
{
    site.answer("/", ScriptedAnswer::json(503, "{}"));
    const auto subscription = service->listen([](ConnectionStatus) { throw std::runtime_error("listener failed"); });
    const LogCapture log;
    refresh(*service);
    const QString logged = log.joined();
    EXPECT_TRUE(logged.contains("reachability check failed: std::runtime_error: listener failed"))
        << logged.toStdString();
    EXPECT_TRUE(logged.contains(QRegularExpression("\\n#0 \\S"))) << logged.toStdString();
    EXPECT_FALSE(service->isChecking());
}

TEST_F(ConnectivityServiceTest, ASecondRefreshWhileOneRunsIsDropped)
{
    site.answerSequence("/", {ScriptedAnswer::json(200, "ok").after(200ms)});
    int published = 0;
    const auto subscription = service->listen([&](ConnectionStatus) { ++published; });
    QSignalSpy finished(service.get(), &ConnectivityService::checkFinished);
    service->refreshConnectionStatus();
    service->refreshConnectionStatus();
    EXPECT_TRUE(service->isChecking());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(finished.wait(300));
    EXPECT_EQ(published, 1);
    EXPECT_EQ(site.requestCount("/"), 1);
    EXPECT_FALSE(service->isChecking());
}

// While someone listens, a check runs a while after the last one ended without being asked, so
// a connection lost while nothing is sent is noticed.
TEST_F(ConnectivityServiceTest, AnIdleRecheckNoticesALossWhileSomeoneListens)
{
    ReachabilitySettings settings;
    settings.reachabilityUrl = QUrl("https://" + site.hostAndPort() + "/");
    settings.trustedCaFile = site.caFilePath();
    settings.attemptTimeout = 400ms;
    settings.onlineRecheck = 150ms;
    ConnectivityService idle(settings);
    site.answer("/", ScriptedAnswer::json(200, "ok"));

    std::vector<ConnectionStatus> heard;
    const auto subscription = idle.listen([&](ConnectionStatus s) { heard.push_back(s); });
    ASSERT_TRUE(eventually([&] { return !heard.empty(); }));
    EXPECT_EQ(heard.front(), ConnectionStatus{true});

    site.answer("/", ScriptedAnswer::json(503, "{}"));
    EXPECT_TRUE(eventually([&] { return heard.back() == ConnectionStatus{false}; }));
    EXPECT_FALSE(idle.isOnline());
}

// An hour of an idle window on a clock the test steps, with the checks themselves real: the
// site hears from it once a minute at most, a failed request still shows a loss within 5 s,
// the looks back off while offline, and nothing is asked once no one listens.
TEST_F(ConnectivityServiceTest, AnIdleWindowChecksOnceAMinuteAtMostYetShowsALossAtOnce)
{
    ManualWidgetClock clock;
    ReachabilitySettings settings; // the application's intervals
    settings.reachabilityUrl = QUrl("https://" + site.hostAndPort() + "/");
    settings.trustedCaFile = site.caFilePath();
    settings.attemptTimeout = 5s;
    ConnectivityService watched(settings, clock);
    const auto run = [&](std::chrono::milliseconds span, const std::function<bool()>& until = {}) {
        for (std::chrono::milliseconds passed{0}; passed < span && !(until && until()); passed += 1s) {
            clock.advance(1s);
            ASSERT_TRUE(eventually([&] { return !watched.isChecking(); }));
        }
    };
    const auto checks = [&] { return site.requestCount("/"); };
    site.answer("/", ScriptedAnswer::json(200, "ok"));
    std::vector<ConnectionStatus> heard;
    std::vector<ConnectivityService::Subscription> pages; // the shell's bodies listen side by side
    pages.reserve(3);
    for (int page = 0; page < 3; ++page)
        pages.push_back(watched.listen([&heard](ConnectionStatus s) { heard.push_back(s); }));

    run(1h);
    EXPECT_LE(checks(), 60);
    EXPECT_GE(checks(), 50) << "an idle window still looks";
    EXPECT_TRUE(watched.isOnline());

    // The line goes; the next request's gate finds no connection.
    site.answer("/", ScriptedAnswer::json(503, "{}"));
    const LoopbackListener listener = LoopbackListener::accepting(QHostAddress("127.0.0.2"));
    ConnectionChecker gate(ConnectionCheckerSettings{{QHostAddress("127.0.0.4")}, listener.port(), 1s},
                           [&watched](bool connected) { watched.gateAnswered(connected); });
    EXPECT_FALSE(awaitTask(gate.hasConnection()));
    ASSERT_TRUE(eventually([&] { return !watched.isChecking(); }));
    const std::chrono::milliseconds failedAt = clock.now();
    const auto offlineHeard = [&] { return !heard.empty() && heard.back() == ConnectionStatus{false}; };
    run(5s, offlineHeard);
    EXPECT_TRUE(offlineHeard()) << "no loss shown within 5 s of the failed request";
    EXPECT_LE(clock.now() - failedAt, 5s);

    // Offline the looks back off, each of two tries: from 5 s up to once a minute.
    const int offlineBefore = checks();
    run(1h);
    EXPECT_LE(checks() - offlineBefore, 2 * (60 + 5));

    // Nothing is asked once no one listens.
    pages.clear();
    const int unheardBefore = checks();
    run(10min);
    EXPECT_EQ(checks(), unheardBefore);
}

} // namespace
} // namespace zendor::test
