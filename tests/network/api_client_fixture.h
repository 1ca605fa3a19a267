/*
 * Common ground for the API client tests: an HTTPS server on loopback, a token store in memory, a
 * temporary download folder and helpers that turn a failed task into an exception to inspect. A
 * test scripts answers on the server, gets a client from makeClient, awaits its tasks and then
 * reads the server's records, the tokens and the logout count.
 */
#pragma once

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/loopback_client_settings.h"
#include "tests/test_support/test_https_server.h"

#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace zendor::test {

class InMemoryTokenStore : public TokenStore {
public:
    std::optional<QString> access;
    std::optional<QString> refresh;
    // Changes only in signInAnother; a test that assigns the tokens directly leaves the session
    // number as it was.
    quint64 stamp = 0;

    std::optional<QString> accessToken() const override { return access; }
    std::optional<QString> refreshToken() const override { return refresh; }
    void setAccessToken(const QString& token) override { access = token; }
    void setRefreshToken(const QString& token) override { refresh = token; }
    quint64 session() const override { return stamp; }

    // A logout and the next account's sign-in, as the application does them.
    void signInAnother(const QString& nextAccess, const QString& nextRefresh)
    {
        ++stamp;
        access = nextAccess;
        refresh = nextRefresh;
    }
};

// A client on a fresh loopback server that it trusts through the CA setting.
class ApiClientTest : public ::testing::Test {
protected:
    static QString api(const QString& path) { return QStringLiteral("/api/v1/") + path; }

    // An empty host keeps the server's own address; another one changes the target but not the
    // trusted CA.
    std::unique_ptr<ApiClient> makeClient(std::chrono::milliseconds timeout = std::chrono::seconds(5),
                                          const QString& host = {})
    {
        ApiClientSettings settings = loopbackClientSettings(server, downloads.path(), timeout);
        if (!host.isEmpty())
            settings.api.domain = host;
        // The callback holds a pointer to the fixture, so the client must not outlive the test.
        return std::make_unique<ApiClient>(settings, tokens, [this] { ++logouts; });
    }

    // The failure a task ends with, as the family member it is; none when it succeeded.
    template <class T>
    static AppExceptionPtr failureOf(QCoro::Task<T> task)
    {
        try {
            awaitTask(std::move(task));
        } catch (...) {
            // Reads the exception being handled, so it has to be called inside the catch block.
            return currentAppException();
        }
        return nullptr;
    }

    template <class E>
    static bool isExactly(const AppExceptionPtr& e)
    {
        // Compares the dynamic type itself: an object of a derived class does not match, and
        // neither does null.
        return e && typeid(*e) == typeid(E);
    }

    static std::optional<AppNetworkExceptionReason> reasonOf(const AppExceptionPtr& e)
    {
        const auto* network = dynamic_cast<const AppNetworkException*>(e.get());
        // Empty both for null and for a failure that is not a network exception.
        return network ? std::optional(network->reason()) : std::nullopt;
    }

    TestHttpsServer server;
    std::shared_ptr<InMemoryTokenStore> tokens = std::make_shared<InMemoryTokenStore>();
    int logouts = 0;
    QTemporaryDir downloads;
};

} // namespace zendor::test
