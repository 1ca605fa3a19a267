#pragma once

// The development backend in this process, on a free loopback port, and what a browser or an
// already signed-in client sends it. Suites that use it link zendor_devserver.
#include "tests/devserver/dev_server_fixture.h"

#include <QString>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace zendor::test {

// The shipped seed (tools/devserver/seed.json), as the run command starts the backend with it.
inline devserver::Json shippedSeed()
{
    std::ifstream in(ZENDOR_DEVSERVER_SEED);
    return devserver::Json::parse(in);
}

class DevBackend {
public:
    struct Tokens {
        std::string access;
        std::string refresh;
    };

    explicit DevBackend(const devserver::Json& seed)
    {
        EXPECT_TRUE(folder_.isValid());
        devserver::DevServerConfig config{
            devserver::parseSeed(seed), devserver::createTlsIdentity(), {}, devserver::systemClock(), log_.sink()};
        devserver::writeCaCertificate(config.identity, caFile());
        server_ = std::make_unique<devserver::DevServer>(std::move(config));
        port_ = server_->start();
    }

    std::uint16_t port() const { return port_; }
    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    std::string caFile() const { return folder_.filePath(QStringLiteral("ca.pem")).toStdString(); }
    devserver::test::CapturedLog& log() { return log_; }

    // Points the application's settings at this backend: its address, its CA, and the
    // connection probes at its port.
    void pointSettingsAt(nlohmann::ordered_json& settings) const
    {
        const std::string host = hostAndPort().toStdString();
        settings["api"]["host"] = host;
        settings["api"]["extraCaCertificatesFile"] = caFile();
        settings["connectivity"]["probeAddresses"] = nlohmann::ordered_json::array({"127.0.0.1"});
        settings["connectivity"]["probePort"] = port_;
        settings["connectivity"]["reachabilitySite"] = "https://" + host + "/";
    }

    // One request over HTTPS, trusting only the backend's CA.
    httplib::Result send(const std::string& method, const std::string& path, const devserver::Json& body = nullptr,
                         const std::string& bearer = {}) const
    {
        httplib::SSLClient client("127.0.0.1", port_);
        client.set_ca_cert_path(caFile().c_str());
        client.enable_server_certificate_verification(true);
        httplib::Headers headers;
        if (!bearer.empty())
            headers.emplace("Authorization", "Bearer " + bearer);
        if (method == "GET")
            return client.Get(path, headers);
        return client.Post(path, headers, body.is_null() ? std::string() : body.dump(), "application/json");
    }

    // Login, the printed code, verify: the account's token pair (empty when refused).
    Tokens signIn(const std::string& phone = devserver::test::seededPhone)
    {
        const auto login = send("POST", "/api/v1/accounts/login/", devserver::Json{{"phone", phone}});
        EXPECT_TRUE(login && login->status == 200);
        const auto verified = send("POST", "/api/v1/accounts/verify/",
                                   devserver::Json{{"code", log_.codeFor(phone).value_or("")},
                                                   {"phone", phone},
                                                   {"device_id", "test"},
                                                   {"fcm_token", nullptr}});
        EXPECT_TRUE(verified && verified->status == 200);
        if (!verified || verified->status != 200)
            return {};
        const devserver::Json data = devserver::Json::parse(verified->body).at("data");
        return {data.at("access").get<std::string>(), data.at("refresh").get<std::string>()};
    }

private:
    QTemporaryDir folder_;
    devserver::test::CapturedLog log_;
    std::unique_ptr<devserver::DevServer> server_;
    std::uint16_t port_ = 0;
};

} // namespace zendor::test
