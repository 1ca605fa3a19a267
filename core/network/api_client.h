#pragma once

#include "core/network/api_config.h"
#include "core/network/request_options.h"
#include "core/network/request_type.h"
#include "core/network/token_store.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace zendor {

class ReplyWatch;

struct AppSettings;

struct ApiClientSettings {
    ApiConfig api;
    // A PEM file of one more trusted root, for tests and the local run; added to the
    // system's roots, never in place of them. Empty: none.
    QString trustedCaFile;
    std::chrono::milliseconds timeout = kRequestTimeout;
    std::chrono::milliseconds headersDeadline = kHeadersDeadline;
    // How slowly a request's or an answer's body may move, downloads included.
    qint64 steadyBytesPerSecond = kSteadyBytesPerSecond;
    std::chrono::milliseconds steadyWindow = kSteadyWindow;
    // The private per-user folder downloads are written to. Empty: the user's cache folder.
    QString downloadFolder;

    static ApiClientSettings from(const AppSettings& settings);
};

// The one door to the REST backend. Adds the bearer token, logs each exchange without
// secrets, refreshes the tokens once on 401, repeats an attempt once after a refresh or a
// time-out, and fails only with the AppException family. An answer is read into memory up to
// kAnswerCap and parsed once, off the event loop's thread when it is large; a transfer that keeps
// moving at the steady rate is never cut, a slower one is, as a time-out. Lives as long as the process: its
// QNetworkAccessManager must outlive every reply a coroutine awaits.
class ApiClient : public QObject {
    Q_OBJECT
public:
    ApiClient(ApiClientSettings settings, std::shared_ptr<TokenStore> tokens, std::function<void()> logout,
              QObject* parent = nullptr);
    ~ApiClient() override;

    QUrl baseUrl() const { return baseUrl_; }
    bool isRefreshing() const { return isRefreshing_; }

    // The answer's decoded body.
    QCoro::Task<Json> sendRequest(QString path, RequestType requestType, RequestOptions options = {});
    // The same request, answering the whole answer (status and body) instead of the body.
    QCoro::Task<ApiResponse> sendRequestForResponse(QString path, RequestType requestType, RequestOptions options = {});
    // GET into a file of its own; answers its text (and removes it), or its path when the
    // file name contains "apk".
    QCoro::Task<QString> downloadFile(QString path, DownloadProgress onProgress = {}, DownloadOptions options = {});

    // The Authorization header a request to `url` carries: the stored access token, only for
    // addresses under the API base; empty otherwise (another host never sees a token).
    QByteArray authorizationFor(const QUrl& url) const;

    QCoro::Task<bool> refreshAccessToken();
    bool isTokenRenewed(const QByteArray& authorizationHeader) const;

    static constexpr const char* refreshPath = "token/refresh/";

private:
    struct Attempt;
    struct Outcome;
    using AttemptPtr = std::shared_ptr<const Attempt>;

    QCoro::Task<Outcome> guardRequest(AttemptPtr attempt);
    // One attempt; every failure but the family's comes back as a plain AppException.
    QCoro::Task<Outcome> attemptOnce(AttemptPtr attempt);
    QCoro::Task<Outcome> runAttempt(AttemptPtr attempt);
    QCoro::Task<Outcome> runDownloadAttempt(AttemptPtr attempt);
    QNetworkReply* send(const Attempt& attempt, QByteArray& authorization);
    QNetworkReply* dispatch(const Attempt& attempt, QNetworkRequest request);
    // A request that is not idempotent, with a body Qt cannot rewind to send it again.
    QNetworkReply* sendOnce(QNetworkRequest request, const QByteArray& verb, QByteArray body);
    static void refuseUnnamedHost(QNetworkReply* reply);
    // Owns the reply (its watch is the reply's) from here on.
    QCoro::Task<Outcome> finish(QPointer<QNetworkReply> reply, QPointer<ReplyWatch> watch, AttemptPtr attempt,
                                QByteArray authorization);
    static void logFailure(const Attempt& attempt, const Outcome& failed, const QString& errorText);
    // Throws the failure's member of the family, with an error answer's body parsed.
    static QCoro::Task<> throwFailure(Outcome failed);
    QNetworkRequest prepare(const Attempt& attempt, QByteArray& authorization) const;
    QString downloadTarget(const std::optional<QString>& fileName) const;
    void ensureUsable() const;

    const ApiClientSettings settings_;
    const QUrl baseUrl_;
    const std::shared_ptr<TokenStore> tokens_;
    const std::function<void()> logout_;
    QList<QSslCertificate> trustedRoots_;
    QNetworkAccessManager* manager_;
    bool isRefreshing_ = false;
    bool closing_ = false;
};

} // namespace zendor
