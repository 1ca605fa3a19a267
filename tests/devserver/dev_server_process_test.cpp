#include "tests/devserver/dev_server_fixture.h"

#include <QProcess>
#include <QRegularExpression>

namespace zendor::devserver::test {
namespace {

// The binary as a developer or the run script starts it, read through its output only.
class DevServerProcess : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    void start(const QStringList& extraArguments)
    {
        ASSERT_TRUE(directory_.isValid());
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(ZENDOR_DEVSERVER_BINARY,
                       QStringList{"--port", "0", "--ca-out", caFile(), "--seed", ZENDOR_DEVSERVER_SEED, "--state-dir",
                                   directory_.filePath("state")} +
                           extraArguments);
        ASSERT_TRUE(process_.waitForStarted(10000));
    }

    // Waits for output to arrive, not for time to pass.
    QString awaitLine(const QRegularExpression& pattern)
    {
        while (true) {
            const QRegularExpressionMatch match = pattern.match(output_);
            if (match.hasMatch())
                return match.captured(1);
            if (!process_.waitForReadyRead(10000)) {
                ADD_FAILURE() << "no line matching " << pattern.pattern().toStdString() << " in:\n"
                              << output_.toStdString() << process_.readAllStandardError().toStdString();
                return {};
            }
            output_ += QString::fromUtf8(process_.readAllStandardOutput());
        }
    }

    std::unique_ptr<httplib::SSLClient> client(int port) const
    {
        auto result = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
        result->set_ca_cert_path(caFile().toStdString().c_str());
        result->enable_server_certificate_verification(true);
        return result;
    }

    QString caFile() const { return directory_.filePath("ca.pem"); }

    QTemporaryDir directory_;
    QProcess process_;
    QString output_;
};

TEST_F(DevServerProcess, DeveloperSignsInWithThePrintedCodeAndTokensNeverReachTheLog)
{
    start({"--token-lifetime", "0"});
    const int port = awaitLine(QRegularExpression("listening on https://127\\.0\\.0\\.1:(\\d+)\\n")).toInt();
    ASSERT_GT(port, 0);

    const auto api = client(port);
    const auto login = api->Post("/api/v1/accounts/login/", R"({"phone": "989121234567"})", "application/json");
    ASSERT_TRUE(login) << httplib::to_string(login.error());
    ASSERT_EQ(login->status, 200);
    const QString code = awaitLine(QRegularExpression("one-time code for 989121234567: (\\d{6})\\n"));

    const Json body{{"code", code.toStdString()}, {"phone", "989121234567"}, {"fcm_token", nullptr}};
    const auto verified = api->Post("/api/v1/accounts/verify/", body.dump(), "application/json");
    ASSERT_TRUE(verified);
    ASSERT_EQ(verified->status, 200) << verified->body;
    const Json data = Json::parse(verified->body).at("data");

    // A lifetime of zero makes every access token expired at once: the 401 → refresh path.
    const httplib::Headers bearer{{"Authorization", "Bearer " + data.at("access").get<std::string>()}};
    const auto expired = api->Put("/api/v1/accounts/fcm-token-refresh/", bearer,
                                  R"({"device_id": "", "fcm_token": "t"})", "application/json");
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 401);
    awaitLine(QRegularExpression("(PUT /api/v1/accounts/fcm-token-refresh/ 401)"));

    process_.terminate();
    ASSERT_TRUE(process_.waitForFinished(10000));
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
    EXPECT_TRUE(output_.contains("stopped"));
    for (const char* token : {"access", "refresh"})
        EXPECT_FALSE(output_.contains(QString::fromStdString(data.at(token).get<std::string>()))) << token;
}

TEST_F(DevServerProcess, ABrokenSeedStopsTheStartWithAMessage)
{
    process_.start(ZENDOR_DEVSERVER_BINARY, QStringList{"--seed", directory_.filePath("missing.json")});
    ASSERT_TRUE(process_.waitForFinished(10000));
    EXPECT_EQ(process_.exitCode(), 1);
    EXPECT_TRUE(process_.readAllStandardError().contains("cannot open"));
}

} // namespace
} // namespace zendor::devserver::test
