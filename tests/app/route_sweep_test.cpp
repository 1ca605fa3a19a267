// Every route of the application, opened while every answer is held back and left before
// the answers come: nothing may crash, and a page that is gone writes nothing.
#include "core/network/api_client.h"
#include "core/network/connection_checker.h"
#include "tests/app/composition_root_fixture.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/network_idle.h"
#include "tests/test_support/test_https_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <atomic>

namespace zendor::test {
namespace {

// A blank page that lies under the page being swept, so that closing the swept page leaves a route
// on the stack.
const QString kBase = QStringLiteral("/sweepBase");

// What a page could have written: the preferences and the question database, by content.
QByteArray writtenState(const QDir& folder)
{
    // The name is hashed along with the content, so content that moves from one file to another
    // changes the result. A file that cannot be opened adds its name only, which lets the hash be
    // taken before the file exists.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : {QStringLiteral("preferences.json"), QStringLiteral("Documents/db.sqlite"),
                                QStringLiteral("Documents/db.sqlite-wal")}) {
        QFile file(folder.filePath(name));
        hash.addData(name.toUtf8());
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return hash.result();
}

class RouteSweepTest : public CompositionRootFixture {
protected:
    void SetUp() override
    {
        // Set before the base class starts the application, so requests made during start-up
        // already meet this handler. It reads both flags at each request, so one handler serves
        // held and released answers, 200 and 500.
        server.answerOthers([this](const RecordedRequest&) {
            ScriptedAnswer answer = ScriptedAnswer::json(answerStatus.load(), "{}");
            answer.stall = holding.load();
            return answer;
        });
        CompositionRootFixture::SetUp();
    }
    void adjustSettings(nlohmann::ordered_json& settings) override
    {
        const std::string host = server.hostAndPort().toStdString();
        settings["api"]["host"] = host;
        settings["api"]["extraCaCertificatesFile"] = server.caFilePath().toStdString();
        // The connectivity probe and the reachability site point to the same local server as the
        // API, so no request of the sweep depends on a real network.
        settings["connectivity"]["probeAddresses"] = nlohmann::ordered_json::array({"127.0.0.1"});
        settings["connectivity"]["probePort"] = server.port();
        settings["connectivity"]["reachabilitySite"] = "https://" + host + "/";
    }

    std::vector<RouteRow> routeRows() const override
    {
        std::vector<RouteRow> rows = table.rows();
        // The base row is added for the navigator only. The test loops over table.rows(), so the
        // base itself is not swept.
        rows.push_back(
            {kBase, [](const RouteArguments&) -> PageBuilder { return [](RouteScope&) { return new QWidget; }; }});
        return rows;
    }

    // Lets every held answer go and runs the loop until nothing is left to answer or run.
    void releaseAndSettle()
    {
        // Cleared before the release: a released answer may lead to a new request, and one that
        // was stalled again would keep the network from becoming idle.
        holding = false;
        server.releaseStalls();
        const auto checker = locator().get<ConnectionChecker>();
        const auto client = locator().get<ApiClient>();
        EXPECT_TRUE(eventually([&] { return networkIdle(*checker, *client); }, std::chrono::seconds(60)));
        runPostedEvents();
        // Processing events does not by itself run deferred deletes posted at this level, so they
        // are sent by hand. The second round runs what those deletions posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        runPostedEvents();
    }

    // back closes the page and shows the base below it; replacingLink pushes a fresh base and
    // removes all routes under it, the old base included.
    enum class Leave { back, replacingLink };

    void sweep(const RouteRow& row, Leave leave)
    {
        holding = true;
        // Needed for the first sweep only, since each completed sweep ends with the base alone on
        // the stack.
        if (navigator().depth() == 0)
            navigator().pushNamed(kBase);
        navigator().pushNamed(row.name, table.exampleArguments(row.name));
        ASSERT_EQ(navigator().routeNames().last(), row.name);
        runPostedEvents();
        if (leave == Leave::back)
            navigator().closePage(navigator().currentContent());
        else
            navigator().pushNamedAndRemoveUntil(kBase, noRouteStays);
        // Destroys the left page now, while its answers are still held. What it writes while
        // opening or closing is therefore part of the snapshot below, and only later writes count
        // as a difference.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(navigator().routeNames(), QStringList{kBase});

        const QByteArray before = writtenState(QDir(dir.path()));
        releaseAndSettle();
        EXPECT_EQ(writtenState(QDir(dir.path())), before) << "a page that is gone wrote to the disk";
    }

    TestHttpsServer server;
    // Atomic because the test changes these values while the server's handler may be reading them.
    std::atomic<bool> holding{true};
    std::atomic<int> answerStatus{200};
};

// It walks the route table itself, so a route added later is swept too.
TEST_F(RouteSweepTest, EveryRouteLeftMidRequestIsQuietOnceTheAnswersCome)
{
    // Each row is swept four times, with two statuses and two ways to leave, all within one
    // running application.
    for (const int status : {200, 500}) {
        answerStatus = status;
        for (const RouteRow& row : table.rows()) {
            for (const Leave leave : {Leave::back, Leave::replacingLink}) {
                SCOPED_TRACE((row.name + (leave == Leave::back ? " back " : " replaced ") + QString::number(status))
                                 .toStdString());
                // A failed ASSERT inside sweep() returns from sweep() only. This wrapper ends the
                // test as well, so the next row does not start from a wrong stack.
                ASSERT_NO_FATAL_FAILURE(sweep(row, leave));
            }
        }
    }
}

} // namespace
} // namespace zendor::test
