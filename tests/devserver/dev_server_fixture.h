#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include "tools/devserver/dev_server.h"
#include "tools/devserver/json.h"
#include "tools/devserver/seed.h"

namespace zendor::devserver::test {

// Time that moves only when a test says so.
class SteppedClock {
public:
    Clock clock()
    {
        return [this] { return start_ + std::chrono::milliseconds(offset_.load()); };
    }
    void advance(std::chrono::milliseconds step) { offset_ += step.count(); }

private:
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::atomic<std::int64_t> offset_{0};
};

class CapturedLog {
public:
    Log::Sink sink()
    {
        return [this](const std::string& line) {
            const std::lock_guard lock(mutex_);
            lines_.push_back(line);
        };
    }

    std::vector<std::string> lines() const
    {
        const std::lock_guard lock(mutex_);
        return lines_;
    }

    // The latest code printed for the number.
    std::optional<std::string> codeFor(const std::string& phone) const
    {
        const std::regex codeLine("one-time code for " + phone + ": ([0-9]+)");
        std::optional<std::string> code;
        for (const std::string& line : lines()) {
            std::smatch match;
            if (std::regex_match(line, match, codeLine))
                code = match[1];
        }
        return code;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

inline Json testSeedDocument()
{
    return Json::parse(R"({
      "information": {
        "force_update": {"app_version_code": 31, "app_link": "https://localhost/app", "app_update_status": "force"},
        "about_us": {"about_us_description": "درباره زندور"}
      },
      "catalogue": {
        "categories": [
          {"id": 10, "title": "ریاضی فیزیک", "parent": null},
          {"id": 100, "title": "ریاضیات", "parent": 10}
        ],
        "packages": [
          {"id": 501, "category_id": 100, "title": "بسته هدیه", "price": 0, "provider": "زندور",
           "created": "2024-01-10T08:00:00Z", "updated": null, "active": true,
           "questions": [{"id": 1, "question_text": "۱ + ۱ = ؟"}, {"id": 2, "question_text": "۲ × ۲ = ؟"}]}
        ]
      },
      "users": [
        {"id": 7, "phone": "989121234567", "first_name": "سارا", "last_name": "رضایی", "purchased_packages": [501]}
      ],
      "sign_up_gift_package_id": 501
    })");
}

inline constexpr const char* seededPhone = "989121234567";
inline constexpr const char* newPhone = "989120000001";

struct Answer {
    int status = -1;
    Json body;
    std::string wwwAuthenticate;
};

// A development server on a free loopback port and an HTTPS client that trusts only its CA.
class DevServerFixture : public ::testing::Test {
protected:
    void SetUp() override { startWith(seedDocument()); }

    void startWith(const Json& seed)
    {
        ASSERT_TRUE(directory_.isValid());
        DevServerConfig config{parseSeed(seed), createTlsIdentity(), {}, clock_.clock(), log_.sink()};
        adjust(config);
        writeCaCertificate(config.identity, caFile());
        server_ = std::make_unique<DevServer>(std::move(config));
        port_ = server_->start();
    }

    // A suite's own changes to the configuration, before the server starts.
    virtual void adjust(DevServerConfig&) {}

    // The seed a suite starts from; suites of later features add their own blocks.
    virtual Json seedDocument() const { return testSeedDocument(); }

    std::string caFile() const { return directory_.filePath("ca.pem").toStdString(); }
    std::string path(const std::string& relative) const { return std::string("/api/v1/") + relative; }

    Answer get(const std::string& relative, const std::optional<std::string>& bearer = std::nullopt)
    {
        auto client = makeClient();
        return toAnswer(client->Get(path(relative), headers(bearer)));
    }

    Answer post(const std::string& relative, const std::string& body,
                const std::optional<std::string>& bearer = std::nullopt)
    {
        auto client = makeClient();
        return toAnswer(client->Post(path(relative), headers(bearer), body, "application/json"));
    }

    Answer put(const std::string& relative, const std::string& body,
               const std::optional<std::string>& bearer = std::nullopt)
    {
        auto client = makeClient();
        return toAnswer(client->Put(path(relative), headers(bearer), body, "application/json"));
    }

    Answer del(const std::string& relative, const std::optional<std::string>& bearer = std::nullopt)
    {
        auto client = makeClient();
        return toAnswer(client->Delete(path(relative), headers(bearer)));
    }

    Answer requestLogin(const std::string& phone) { return post("accounts/login/", Json{{"phone", phone}}.dump()); }

    static Json verifyBody(const std::string& phone, const std::string& code)
    {
        return Json{{"code", code},
                    {"phone", phone},
                    {"device_id", "Linux 6.1-Qt 6.4.2"},
                    {"operating_system", "linux"},
                    {"device_brand", "Linux"},
                    {"device_model", nullptr},
                    {"operating_system_version", "6.1"},
                    {"version_name", "1.0.30"},
                    {"version_code", 30},
                    {"fcm_token", nullptr}};
    }

    Answer verify(const std::string& phone, const std::string& code)
    {
        return post("accounts/verify/", verifyBody(phone, code).dump());
    }

    std::string codePrintedFor(const std::string& phone)
    {
        const auto code = log_.codeFor(phone);
        EXPECT_TRUE(code.has_value()) << "no code printed for " << phone;
        return code.value_or("");
    }

    // Login, the printed code, verify: the answer's "data".
    Json signIn(const std::string& phone)
    {
        EXPECT_EQ(requestLogin(phone).status, 200);
        const Answer verified = verify(phone, codePrintedFor(phone));
        EXPECT_EQ(verified.status, 200) << verified.body.dump();
        return verified.body.value("data", Json());
    }

    Answer reportPushToken(const std::optional<std::string>& bearer, const std::string& pushToken = "push-token-1")
    {
        return put("accounts/fcm-token-refresh/", Json{{"device_id", ""}, {"fcm_token", pushToken}}.dump(), bearer);
    }

    static std::string errorDetail(const Answer& answer)
    {
        return answer.body.at("metadata").at("error").at("detail").get<std::string>();
    }
    static Json errorField(const Answer& answer) { return answer.body.at("metadata").at("error").at("field"); }

    std::unique_ptr<httplib::SSLClient> makeClient(const std::optional<std::string>& trustedCa = std::nullopt) const
    {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port_);
        client->set_ca_cert_path(trustedCa.value_or(caFile()).c_str());
        client->enable_server_certificate_verification(true);
        client->set_connection_timeout(std::chrono::seconds(10));
        client->set_read_timeout(std::chrono::seconds(10));
        return client;
    }

    QTemporaryDir directory_;
    SteppedClock clock_;
    CapturedLog log_;
    std::unique_ptr<DevServer> server_;
    std::uint16_t port_ = 0;

private:
    static httplib::Headers headers(const std::optional<std::string>& bearer)
    {
        httplib::Headers result;
        if (bearer)
            result.emplace("Authorization", "Bearer " + *bearer);
        return result;
    }

    static Answer toAnswer(const httplib::Result& result)
    {
        if (!result) {
            ADD_FAILURE() << "request failed: " << httplib::to_string(result.error());
            return {};
        }
        Answer answer{result->status, Json::parse(result->body, nullptr, false),
                      result->get_header_value("WWW-Authenticate")};
        EXPECT_FALSE(answer.body.is_discarded()) << "not JSON: " << result->body;
        return answer;
    }
};

} // namespace zendor::devserver::test
