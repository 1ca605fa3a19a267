#pragma once

// A loopback HTTPS server for tests, with scripted answers and a record of
// every request it received.
//
//   zendor::test::TestHttpsServer server;                  // 127.0.0.1, free port, own CA
//   server.answer("/api/v1/banner/list", ScriptedAnswer::json(200, R"({"data":[]})"));
//   server.answerSequence("/api/v1/x/", {ScriptedAnswer::json(401, "{}"),
//                                        ScriptedAnswer::json(200, "{}")});
//   server.answerWith("/api/v1/y/", [](const RecordedRequest& r) { ... });
//   client.setTrustedCaFile(server.caFilePath());          // validation stays on
//   ... run the client against server.hostAndPort() ...
//   server.requests("/api/v1/x/")                          // method, path, query, headers, body
//
// Paths are matched exactly (without the query). An unscripted path answers 404.
// A sequence answers its entries in turn and then keeps answering its last one.
// Every server makes its own CA, so a client that trusts one server's CA
// rejects every other server: that is how untrusted certificates are tested.
// Answer callbacks run on the server's own threads.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zendor::test {

struct RecordedFormPart {
    QByteArray content;
    QString fileName; // empty for a text field
    QByteArray contentType;
};

struct RecordedRequest {
    QString method;
    QString path;
    QUrlQuery query;
    QMultiMap<QString, QString> params; // the query as the server decodes it: "+" is a space, "%XX" a byte
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body; // empty for a multipart form: see formParts
    QMultiMap<QString, RecordedFormPart> formParts;

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    bool hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
};

struct ScriptedAnswer {
    enum class Body {
        sized, // with Content-Length
        chunked, // chunked transfer, no length
        gzip, // gzip-encoded with Content-Length of the encoded bytes
        dropped, // headers promise the whole body, half is sent, then the connection closes
        dripped, // chunked, one byte at a time, dripInterval apart
    };

    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    Body bodyMode = Body::sized;
    std::chrono::milliseconds delay{0}; // wait before answering
    bool stall = false; // never answer until releaseStalls() or the server stops
    std::chrono::milliseconds dripInterval{0};

    static ScriptedAnswer json(int status, QByteArray body);
    static ScriptedAnswer stalled();
    ScriptedAnswer with(Body mode) const;
    ScriptedAnswer after(std::chrono::milliseconds wait) const;
    // The body one byte at a time, `interval` apart, until it is whole or the server stops.
    ScriptedAnswer dripped(std::chrono::milliseconds interval) const;
};

class TestHttpsServer {
public:
    using Responder = std::function<ScriptedAnswer(const RecordedRequest&)>;

    TestHttpsServer();
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    int port() const;
    QString hostAndPort() const; // "127.0.0.1:<port>"
    QString caFilePath() const; // PEM of this server's CA, in a private temporary folder
    QByteArray caPem() const;

    void answer(const QString& path, ScriptedAnswer answer);
    void answerSequence(const QString& path, std::vector<ScriptedAnswer> answers);
    void answerWith(const QString& path, Responder responder);
    // For every path nothing else answers (else "404 not scripted").
    void answerOthers(Responder responder);

    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requests(const QString& path) const;
    int requestCount(const QString& path) const;
    // Processes Qt events until `count` requests for `path` arrived; false on time-out.
    bool waitForRequests(const QString& path, int count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    void releaseStalls();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zendor::test
