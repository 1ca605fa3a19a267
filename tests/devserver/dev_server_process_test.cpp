/*
 * Starts the real binary as a child process and checks what shows only from outside: the printed
 * code, the log, the exit status and the message on standard error. One test goes through sign-in,
 * an expired token and an orderly stop; the other gives a seed path that does not exist.
 */
#include "tests/devserver/dev_server_binary.h"

namespace zendor::devserver::test {
namespace {

// Call it after start has succeeded, because both the port and the CA file come from the running
// binary.
std::unique_ptr<httplib::SSLClient> clientOf(const DevServerBinary& server)
{
    auto result = std::make_unique<httplib::SSLClient>("127.0.0.1", server.port());
    result->set_ca_cert_path(server.caFile().toStdString().c_str());
    result->enable_server_certificate_verification(true);
    return result;
}

TEST(DevServerProcess, DeveloperSignsInWithThePrintedCodeAndTokensNeverReachTheLog)
{
    DevServerBinary server;
    server.start({"--token-lifetime", "0"});
    // A failed ASSERT inside start leaves only start, so the port is checked here to end the test
    // as well.
    ASSERT_GT(server.port(), 0);

    const auto api = clientOf(server);
    const auto login = api->Post("/api/v1/accounts/login/", R"({"phone": "989121234567"})", "application/json");
    ASSERT_TRUE(login) << httplib::to_string(login.error());
    ASSERT_EQ(login->status, 200);
    const std::string code = server.nextCodeFor("989121234567");

    const Json body{{"code", code}, {"phone", "989121234567"}, {"fcm_token", nullptr}};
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
    // awaitLine returns the first capture, hence the parentheses round the whole pattern. Waiting
    // here makes sure the request was logged before the process is told to stop.
    server.awaitLine(QRegularExpression("(PUT /api/v1/accounts/fcm-token-refresh/ 401)"));

    QProcess& process = server.process();
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    QString& output = server.output();
    // Output that arrived after the last awaitLine is still unread; without it the checks for
    // "stopped" and for leaked tokens would miss the end of the log.
    output += QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(output.contains("stopped"));
    for (const char* token : {"access", "refresh"})
        EXPECT_FALSE(output.contains(QString::fromStdString(data.at(token).get<std::string>()))) << token;
}

TEST(DevServerProcess, ABrokenSeedStopsTheStartWithAMessage)
{
    QTemporaryDir directory;
    QProcess process;
    process.start(ZENDOR_DEVSERVER_BINARY, QStringList{"--seed", directory.filePath("missing.json")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("cannot open"));
}

} // namespace
} // namespace zendor::devserver::test
