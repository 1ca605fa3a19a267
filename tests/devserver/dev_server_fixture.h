/*
 * Runs a development server inside the test process, with its time and its log in the test's
 * hands. A seed document becomes a configuration that carries the stepped clock and the log sink,
 * and requests then reach the started server over HTTPS. One-time codes come back to the test
 * through the captured log lines. The clock and the sink are lambdas pointing into the fixture, so
 * those objects must outlive the server.
 */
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

#include "tests/devserver/api_requests.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/json.h"
#include "tools/devserver/seed.h"

namespace zendor::devserver::test {

// Time that moves only when a test says so.
class SteppedClock {
public:
    Clock clock()
    {
        // The lambda keeps a pointer to this object, so it must not move or go away while in use.
        // The atomic offset lets a test advance time while another thread reads it.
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

    // Returns a copy made under the lock, so callers can walk it while the sink goes on adding
    // lines.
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
            // The whole line must match, not just a part of it. The loop runs on after a match, so
            // the newest code wins.
            if (std::regex_match(line, match, codeLine))
                code = match[1];
        }
        return code;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The ids depend on each other: package 501 sits in category 100 under 10, is owned by user 7 and
// is the sign-up gift. Change them together.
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

// A development server on a free loopback port and an HTTPS client that trusts only its CA.
class DevServerFixture : public ::testing::Test, public ApiRequests {
protected:
    void SetUp() override { startWith(seedDocument()); }

    void startWith(const Json& seed)
    {
        ASSERT_TRUE(directory_.isValid());
        DevServerConfig config{parseSeed(seed), createTlsIdentity(), {}, clock_.clock(), log_.sink()};
        adjust(config);
        // The certificate is written while config still owns the identity, since the next line
        // moves config away.
        writeCaCertificate(config.identity, caFile());
        server_ = std::make_unique<DevServer>(std::move(config));
        port_ = server_->start();
    }

    // A suite's own changes to the configuration, before the server starts.
    virtual void adjust(DevServerConfig&) {}

    // The seed a suite starts from; suites of later features add their own blocks.
    virtual Json seedDocument() const { return testSeedDocument(); }

    std::uint16_t serverPort() const override { return port_; }
    std::string caFile() const override { return directory_.filePath("ca.pem").toStdString(); }

    std::string codePrintedFor(const std::string& phone) override
    {
        const auto code = log_.codeFor(phone);
        EXPECT_TRUE(code.has_value()) << "no code printed for " << phone;
        return code.value_or("");
    }

    QTemporaryDir directory_;
    SteppedClock clock_;
    CapturedLog log_;
    // Declared after the clock and the log, so it is destroyed before them and its lambdas never
    // outlive what they point to.
    std::unique_ptr<DevServer> server_;
    std::uint16_t port_ = 0;
};

} // namespace zendor::devserver::test
