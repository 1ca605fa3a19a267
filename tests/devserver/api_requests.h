/*
 * Gives tests the API's calls as plain methods that return a status, a parsed body and the
 * authentication challenge. Each call builds a fresh verified HTTPS client, adds the bearer if
 * there is one, and passes the result through one converter that turns transport errors and
 * non-JSON bodies into test failures. Sign-in chains three steps: request a login, take the
 * printed code, verify it. A deriving fixture supplies the port, the CA file and the printed
 * codes.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "tools/devserver/json.h"

namespace zendor::devserver::test {

inline constexpr const char* seededPhone = "989121234567";
inline constexpr const char* newPhone = "989120000001";

// Filled by position in toAnswer, so the order of the fields matters.
struct Answer {
    // Stays -1 when no response arrived, which matches no HTTP status a test expects.
    int status = -1;
    Json body;
    std::string wwwAuthenticate;
};

// The API's calls over HTTPS to a development server on loopback, trusting only its CA; the
// server runs in this process or as the binary, as the fixture deriving from this says.
class ApiRequests {
public:
    virtual ~ApiRequests() = default;

protected:
    virtual std::uint16_t serverPort() const = 0;
    virtual std::string caFile() const = 0;
    // The latest code the server printed for the number since the last one taken.
    virtual std::string codePrintedFor(const std::string& phone) = 0;

    std::string path(const std::string& relative) const { return std::string("/api/v1/") + relative; }
    // The port is asked for on each call, so a fixture may restart its server on another one.
    std::string origin() const { return "https://127.0.0.1:" + std::to_string(serverPort()); }

    Answer get(const std::string& relative, const std::optional<std::string>& bearer = std::nullopt)
    {
        return toAnswer(makeClient()->Get(path(relative), headers(bearer)));
    }

    Answer post(const std::string& relative, const std::string& body,
                const std::optional<std::string>& bearer = std::nullopt,
                const std::string& contentType = "application/json")
    {
        return toAnswer(makeClient()->Post(path(relative), headers(bearer), body, contentType));
    }

    Answer put(const std::string& relative, const std::string& body,
               const std::optional<std::string>& bearer = std::nullopt,
               const std::string& contentType = "application/json")
    {
        return toAnswer(makeClient()->Put(path(relative), headers(bearer), body, contentType));
    }

    Answer del(const std::string& relative, const std::optional<std::string>& bearer = std::nullopt)
    {
        return toAnswer(makeClient()->Delete(path(relative), headers(bearer)));
    }

    // A request with headers of the test's own besides the bearer (an empty content type sends none).
    Answer send(const std::string& method, const std::string& relative, const std::string& body, httplib::Headers extra,
                const std::optional<std::string>& bearer, const std::string& contentType)
    {
        // Headers are a multimap: an extra header with the name of an existing one is added beside
        // it and does not replace it.
        httplib::Headers all = headers(bearer);
        all.insert(extra.begin(), extra.end());
        auto client = makeClient();
        // GET ignores the body and content type, and a method other than GET or PUT goes out as
        // POST.
        if (method == "GET")
            return toAnswer(client->Get(path(relative), all));
        if (method == "PUT")
            return toAnswer(client->Put(path(relative), all, body, contentType));
        return toAnswer(client->Post(path(relative), all, body, contentType));
    }

    Answer requestLogin(const std::string& phone) { return post("accounts/login/", Json{{"phone", phone}}.dump()); }

    // Static and apart from verify, so a test can take the full body, change a field and post it
    // itself. The nullptr entries are sent as JSON null, not left out.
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

    // Login, the printed code, verify: the answer's "data".
    Json signIn(const std::string& phone)
    {
        // The login must come first, because it is what makes the server print the code taken on
        // the next line. A failed expectation does not stop the helper.
        EXPECT_EQ(requestLogin(phone).status, 200);
        const Answer verified = verify(phone, codePrintedFor(phone));
        EXPECT_EQ(verified.status, 200) << verified.body.dump();
        // A missing "data" key gives null, but a body that is not an object makes value() throw.
        return verified.body.value("data", Json());
    }

    // Lookup by key needs an object, so this throws when the sign-in gave null data; an empty
    // string comes back only when the object has no "access".
    std::string accessFor(const std::string& phone) { return signIn(phone).value("access", std::string()); }

    Answer reportPushToken(const std::optional<std::string>& bearer, const std::string& pushToken = "push-token-1")
    {
        return put("accounts/fcm-token-refresh/", Json{{"device_id", ""}, {"fcm_token", pushToken}}.dump(), bearer);
    }

    // For refusals only: at() throws when the envelope's error is null.
    static std::string errorDetail(const Answer& answer)
    {
        return answer.body.at("metadata").at("error").at("detail").get<std::string>();
    }
    static Json errorField(const Answer& answer) { return answer.body.at("metadata").at("error").at("field"); }

    // Follows the answer's gateway address, presses one of the fake bank's buttons and gives the
    // return link it sends the browser to.
    std::string finishAtGateway(const Answer& answer, const std::string& choice)
    {
        const std::string url = answer.body.at("data").at("redirect_url").get<std::string>();
        const std::string prefix = origin();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(url.rfind(prefix + "/fake-gateway/", 0), 0U) << url;
        const auto finished = makeClient()->Post(url.substr(prefix.size()) + "/" + choice);
        EXPECT_TRUE(finished);
        // The expectation above only records the failure; without this return the empty result
        // would be dereferenced.
        if (!finished)
            return {};
        // The client does not follow redirects by default, so the 303 and its Location stay
        // readable here.
        EXPECT_EQ(finished->status, 303);
        return finished->get_header_value("Location");
    }

    // Passing another CA file lets a test see whether the handshake fails for a client that does
    // not trust the server's own.
    std::unique_ptr<httplib::SSLClient> makeClient(const std::optional<std::string>& trustedCa = std::nullopt) const
    {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", serverPort());
        client->set_ca_cert_path(trustedCa.value_or(caFile()).c_str());
        client->enable_server_certificate_verification(true);
        // The limits make a server that hangs fail the test instead of blocking the run.
        client->set_connection_timeout(std::chrono::seconds(10));
        client->set_read_timeout(std::chrono::seconds(10));
        return client;
    }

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
        // Must precede any use of the result, which holds no response after a transport error.
        if (!result) {
            ADD_FAILURE() << "request failed: " << httplib::to_string(result.error());
            return {};
        }
        // Exceptions are turned off in the parser, so a bad or empty body becomes a discarded
        // value, which the expectation below reports together with the text.
        Answer answer{result->status, Json::parse(result->body, nullptr, false),
                      result->get_header_value("WWW-Authenticate")};
        EXPECT_FALSE(answer.body.is_discarded()) << "not JSON: " << result->body;
        return answer;
    }
};

} // namespace zendor::devserver::test
