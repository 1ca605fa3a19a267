#include "core/network/api_client.h"

#include "core/app/app_settings.h"

#include "core/network/app_exception.h"
#include "core/network/reply_watch.h"
#include "core/network/request_body.h"
#include "core/network/trusted_roots.h"
#include "core/utils/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>

Q_LOGGING_CATEGORY(lcApi, "zendor.network")

namespace zendor {
namespace {

using namespace std::chrono_literals;

constexpr auto refreshWaitStep = 100ms;
constexpr int downloadTimeoutFactor = 5;

// Answers whose bodies carry tokens: never logged.
bool answerCarriesTokens(const QString& path)
{
    return path == QLatin1String("accounts/verify/") || path == QLatin1String(ApiClient::refreshPath);
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

std::optional<int> statusOf(const QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt;
}

std::optional<Json> decodedOrNone(const QByteArray& body)
{
    if (body.isEmpty())
        return std::nullopt;
    Json parsed = json::parseOrDiscarded(std::string_view(body.constData(), body.size()));
    return parsed.is_discarded() ? std::nullopt : std::optional<Json>(std::move(parsed));
}

// Deletes the reply later unless its manager already did.
struct ReplyOwner {
    QPointer<QNetworkReply> reply;
    ~ReplyOwner()
    {
        if (reply)
            reply->deleteLater();
    }
};

} // namespace

struct ApiClient::Attempt {
    QString path;
    RequestType type = RequestType::get;
    RequestOptions options;
    std::chrono::milliseconds timeout{};
    bool download = false;
    QString target; // of a download
    DownloadProgress onProgress;
};

struct ApiClient::Outcome {
    enum class Failure { none, errorAnswer, timeout, canceled, other };

    Failure failure = Failure::none;
    std::optional<int> status;
    QByteArray body;
    QByteArray authorization; // as the request carried it
    ReplyWatch::Phase phase = ReplyWatch::Phase::connecting;

    bool succeeded() const { return failure == Failure::none; }
    bool isUnauthorized() const { return failure == Failure::errorAnswer && status == 401; }
};

ApiClientSettings ApiClientSettings::from(const AppSettings& settings)
{
    ApiClientSettings result;
    result.api.domain = settings.apiHost;
    result.trustedCaFile = settings.extraCaCertificatesFile;
    return result;
}

ApiClient::ApiClient(ApiClientSettings settings, std::shared_ptr<TokenStore> tokens, std::function<void()> logout,
                     QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      baseUrl_(settings_.api.baseUrl()),
      tokens_(std::move(tokens)),
      logout_(std::move(logout)),
      trustedRoots_(trustedRootsWith(settings_.trustedCaFile)),
      manager_(new QNetworkAccessManager(this))
{
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

ApiClient::~ApiClient()
{
    // Wake every awaiting request now, while the manager still exists; they fail as closed.
    closing_ = true;
    for (QNetworkReply* reply : manager_->findChildren<QNetworkReply*>())
        reply->abort();
}

void ApiClient::ensureUsable() const
{
    if (closing_)
        throw AppException();
}

bool ApiClient::isTokenRenewed(const QByteArray& authorizationHeader) const
{
    if (authorizationHeader.isEmpty())
        return false;
    const QList<QByteArray> words = authorizationHeader.split(' ');
    const QString sentToken = words.size() > 1 ? QString::fromUtf8(words.at(1)) : QString();
    return sentToken != tokens_->accessToken().value_or(QString());
}

QNetworkRequest ApiClient::prepare(const Attempt& attempt, QByteArray& authorization) const
{
    QUrl url = baseUrl_.resolved(QUrl(attempt.path));
    const QUrlQuery query = toUrlQuery(attempt.options.queryParameters);
    if (!query.isEmpty())
        url.setQuery(query);
    QNetworkRequest request(url);
    trustRoots(request, trustedRoots_);

    // Every request is logged and carries the current access token.
    qCInfo(lcApi).noquote() << QStringLiteral("send request：path:") + attempt.path + QStringLiteral("，baseURL:") +
                                   baseUrl_.toString();
    const std::optional<QString> token = tokens_->accessToken();
    authorization.clear();
    if (token && !token->isEmpty()) {
        authorization = "Bearer " + token->toUtf8();
        request.setRawHeader("Authorization", authorization);
    }
    if (attempt.download)
        request.setRawHeader("connection", "keep-alive");
    return request;
}

QNetworkReply* ApiClient::send(const Attempt& attempt, QByteArray& authorization)
{
    ensureUsable();
    QNetworkRequest request = prepare(attempt, authorization);
    const QByteArray verb = httpVerb(attempt.type);
    const std::optional<RequestData>& data = attempt.options.data;
    if (attempt.type == RequestType::get || !data)
        return attempt.type == RequestType::get ? manager_->get(request)
                                                : manager_->sendCustomRequest(request, verb, QByteArray());

    const FormData* form = std::get_if<FormData>(&*data);
    if (form || attempt.options.asFormData) {
        std::unique_ptr<QHttpMultiPart> multipart =
            form ? toMultipart(*form) : toMultipart(toFormData(std::get<Json>(*data)));
        QNetworkReply* reply = manager_->sendCustomRequest(request, verb, multipart.get());
        multipart.release()->setParent(reply);
        return reply;
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return manager_->sendCustomRequest(request, verb, QByteArray::fromStdString(std::get<Json>(*data).dump()));
}

QCoro::Task<ApiClient::Outcome> ApiClient::finish(QPointer<QNetworkReply> reply, QPointer<ReplyWatch> watch,
                                                  std::shared_ptr<const Attempt> spec, QByteArray authorization)
{
    const QPointer<ApiClient> self(this);
    const ReplyOwner owner{reply};
    const Attempt& attempt = *spec;
    if (!reply->isFinished())
        co_await reply.get();
    if (!self || !reply || !watch)
        throw AppException();

    Outcome outcome;
    outcome.authorization = std::move(authorization);
    outcome.phase = watch->phase();
    outcome.status = statusOf(reply);
    const bool answered = outcome.status.has_value();
    if (watch->canceled())
        outcome.failure = Outcome::Failure::canceled;
    else if (watch->timedOut())
        outcome.failure = Outcome::Failure::timeout;
    else if (answered && !isSuccessStatus(*outcome.status))
        outcome.failure = Outcome::Failure::errorAnswer;
    else if (reply->error() != QNetworkReply::NoError || !answered)
        outcome.failure = Outcome::Failure::other;
    if ((!attempt.download || !outcome.succeeded()) && reply->isOpen())
        outcome.body = reply->readAll();

    if (outcome.succeeded()) {
        // Answers are logged, but never a download or an answer carrying tokens.
        const QString shown = attempt.download                    ? QStringLiteral("[saved to a file]")
                              : answerCarriesTokens(attempt.path) ? QStringLiteral("[not logged: carries tokens]")
                                                                  : loggableBody(outcome.body);
        qCInfo(lcApi).noquote() << QStringLiteral("received data from server: ") + shown;
    } else {
        // A failure is logged with what the request was doing when it stopped.
        static const char* const kinds[] = {"none", "badResponse", "timeout", "cancel", "connectionError"};
        const QString detail = outcome.failure == Outcome::Failure::timeout
                                   ? QStringLiteral("no progress for %1 ms while %2")
                                         .arg(attempt.timeout.count())
                                         .arg(outcome.phase == ReplyWatch::Phase::connecting ? "connecting"
                                              : outcome.phase == ReplyWatch::Phase::sending  ? "sending"
                                                                                             : "receiving")
                                   : reply->errorString();
        qCWarning(lcApi).noquote() << QStringLiteral(
                                          "ApiFailure(type: %1, method: %2, path: %3, statusCode: %4, message: %5)")
                                          .arg(QLatin1String(kinds[static_cast<int>(outcome.failure)]),
                                               QLatin1String(httpVerb(attempt.type)), attempt.path,
                                               answered ? QString::number(*outcome.status) : QStringLiteral("null"),
                                               detail);
    }
    co_return outcome;
}

QCoro::Task<ApiClient::Outcome> ApiClient::runAttempt(std::shared_ptr<const Attempt> attempt)
{
    const std::shared_ptr<CancelToken>& cancel = attempt->options.cancelToken;
    if (cancel && cancel->isCanceled()) {
        Outcome canceled;
        canceled.failure = Outcome::Failure::canceled;
        co_return canceled;
    }
    QByteArray authorization;
    QNetworkReply* reply = send(*attempt, authorization);
    auto* watch = new ReplyWatch(reply, attempt->timeout, cancel);
    co_return co_await finish(reply, watch, attempt, std::move(authorization));
}

QCoro::Task<ApiClient::Outcome> ApiClient::runDownloadAttempt(std::shared_ptr<const Attempt> attempt)
{
    auto file = std::make_unique<QSaveFile>(attempt->target);
    if (!file->open(QIODevice::WriteOnly)) {
        qCWarning(lcApi, "download target cannot be written: %s", qUtf8Printable(file->errorString()));
        throw AppException();
    }
    QByteArray authorization;
    QNetworkReply* reply = send(*attempt, authorization);
    auto* watch = new ReplyWatch(reply, attempt->timeout, attempt->options.cancelToken);
    auto writeFailed = std::make_shared<bool>(false);
    const auto store = [reply, sink = file.get(), writeFailed] {
        const std::optional<int> status = statusOf(reply);
        if (!status || !isSuccessStatus(*status) || *writeFailed)
            return;
        // A write cut short by a full disk reports fewer bytes, not a failure: count them.
        const QByteArray chunk = reply->readAll();
        if (sink->write(chunk) != chunk.size()) {
            *writeFailed = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::readyRead, reply, store);
    connect(reply, &QNetworkReply::finished, reply, store); // runs before the coroutine resumes
    if (attempt->onProgress) {
        connect(reply, &QNetworkReply::downloadProgress, reply,
                [reply, onProgress = attempt->onProgress](qint64 received, qint64) {
                    // Qt also reports a total at the end of an answer without a length, and
                    // counts decoded bytes of a compressed one: only a plain length is a total.
                    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
                    const qint64 total = length.isValid() ? length.toLongLong() : -1;
                    if (total <= 0 || !(encoding.isEmpty() || encoding == "identity"))
                        return;
                    onProgress(
                        QString::number(qRound(static_cast<double>(received) * 100.0 / static_cast<double>(total))) +
                        QLatin1Char('%'));
                });
    }
    Outcome outcome = co_await finish(reply, watch, attempt, std::move(authorization));
    // The write failure aborted the reply, which reads as a cancel: name the real cause. The
    // save file is dropped uncommitted, so no part of the answer stays behind.
    if (*writeFailed || (outcome.succeeded() && !file->commit())) {
        qCWarning(lcApi, "download could not be saved: %s", qUtf8Printable(file->errorString()));
        throw StorageFullException();
    }
    co_return outcome;
}

QCoro::Task<ApiClient::Outcome> ApiClient::guardRequest(AttemptRunner attempt, bool repeatAfterTransferTimeout)
{
    const QPointer<ApiClient> self(this);
    const auto run = [&attempt]() -> QCoro::Task<Outcome> {
        try {
            co_return co_await attempt();
        } catch (const AppException&) {
            throw;
        } catch (const std::exception& e) {
            qCWarning(lcApi, "request failed: %s", e.what());
        }
        throw AppException();
    };
    const auto ensureAlive = [&self] {
        if (!self || self->closing_)
            throw AppException();
    };
    const auto translated = [](const Outcome& failed) -> AppExceptionPtr {
        switch (failed.failure) {
        case Outcome::Failure::errorAnswer:
            return makeAppException<AppNetworkResponseException>(decodedOrNone(failed.body), failed.status);
        case Outcome::Failure::canceled:
            return makeAppException<AppNetworkException>(AppNetworkExceptionReason::canceled);
        default:
            return makeAppException<AppException>();
        }
    };
    const auto fail = [](const AppExceptionPtr& error) {
        if (const auto* response = dynamic_cast<const AppNetworkResponseException*>(error.get()))
            throw *response;
        if (const auto* network = dynamic_cast<const AppNetworkException*>(error.get()))
            throw *network;
        throw AppException();
    };

    Outcome first = co_await run();
    ensureAlive();
    if (first.succeeded())
        co_return first;

    if (first.isUnauthorized()) {
        if (!isRefreshing_ && !isTokenRenewed(first.authorization)) {
            const bool renewed = co_await refreshAccessToken();
            ensureAlive();
            if (!renewed)
                throw AppNetworkException(AppNetworkExceptionReason::unauthorized);
        } else {
            while (isRefreshing_) {
                co_await QCoro::sleepFor(refreshWaitStep);
                ensureAlive();
            }
        }
    } else if (first.failure != Outcome::Failure::timeout ||
               (first.phase != ReplyWatch::Phase::connecting && !repeatAfterTransferTimeout)) {
        // A POST whose request may have reached the server is not sent twice.
        fail(translated(first));
    }

    Outcome second = co_await run();
    ensureAlive();
    if (second.succeeded())
        co_return second;
    if (second.isUnauthorized())
        throw AppNetworkException(AppNetworkExceptionReason::unauthorized);
    fail(translated(second));
    co_return second; // not reached
}

QCoro::Task<ApiResponse> ApiClient::sendRequestForResponse(QString path, RequestType requestType,
                                                           RequestOptions options)
{
    const std::chrono::milliseconds timeout = options.timeout.value_or(settings_.timeout);
    auto attempt =
        std::make_shared<const Attempt>(Attempt{std::move(path), requestType, std::move(options), timeout, false});
    const AttemptRunner runner = [this, attempt] { return runAttempt(attempt); };
    const Outcome outcome = co_await guardRequest(runner, requestType != RequestType::post);
    ApiResponse response;
    response.statusCode = outcome.status.value_or(0);
    if (!outcome.body.isEmpty()) {
        response.data = json::parseOrDiscarded(std::string_view(outcome.body.constData(), outcome.body.size()));
        if (response.data.is_discarded()) {
            qCWarning(lcApi).noquote() << "the answer of" << attempt->path << "is not JSON";
            throw AppException();
        }
    }
    co_return response;
}

QCoro::Task<Json> ApiClient::sendRequest(QString path, RequestType requestType, RequestOptions options)
{
    ApiResponse response = co_await sendRequestForResponse(std::move(path), requestType, std::move(options));
    co_return std::move(response.data);
}

QString ApiClient::downloadTarget(const std::optional<QString>& fileName) const
{
    QString folder = settings_.downloadFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/downloads");
    if (!preparePrivateFolder(folder)) {
        qCWarning(lcApi, "download folder cannot be prepared: %s", qUtf8Printable(folder));
        throw AppException();
    }
    // Only the last segment of a given name counts, so no name can leave the folder.
    QString name = QFileInfo(fileName.value_or(QStringLiteral("test.json"))).fileName();
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        name = QStringLiteral("test.json");
    return folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('-') + name;
}

QCoro::Task<QString> ApiClient::downloadFile(QString path, DownloadProgress onProgress, DownloadOptions options)
{
    const QString target = downloadTarget(options.fileName);
    Attempt spec{std::move(path),
                 RequestType::get,
                 {},
                 options.timeout.value_or(settings_.timeout * downloadTimeoutFactor),
                 true,
                 target,
                 std::move(onProgress)};
    auto attempt = std::make_shared<const Attempt>(std::move(spec));
    const AttemptRunner runner = [this, attempt] { return runDownloadAttempt(attempt); };
    co_await guardRequest(runner, true);
    if (options.fileName.value_or(QString()).contains(QLatin1String("apk")))
        co_return target;
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApi, "downloaded file cannot be read: %s", qUtf8Printable(file.errorString()));
        throw AppException();
    }
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    file.remove();
    co_return text;
}

QCoro::Task<bool> ApiClient::refreshAccessToken()
{
    const QPointer<ApiClient> self(this);
    isRefreshing_ = true;
    const std::optional<QString> storedRefresh = tokens_->refreshToken();
    RequestOptions options;
    options.data = Json{{"refresh", storedRefresh ? json::fromString(*storedRefresh) : Json(nullptr)}};
    auto attempt = std::make_shared<const Attempt>(
        Attempt{QString::fromLatin1(refreshPath), RequestType::post, std::move(options), settings_.timeout, false});

    Outcome outcome;
    bool sent = true;
    try {
        outcome = co_await runAttempt(attempt);
    } catch (...) {
        sent = false;
    }
    if (!self)
        co_return false;
    isRefreshing_ = false;
    if (!sent)
        co_return false;

    if (outcome.succeeded()) {
        if (outcome.status != 200)
            co_return false;
        const std::optional<Json> body = decodedOrNone(outcome.body);
        const Json* access = body && body->is_object() ? json::presentValue(*body, "access") : nullptr;
        const Json* refresh = body && body->is_object() ? json::presentValue(*body, "refresh") : nullptr;
        if (!access || !refresh || !access->is_string() || !refresh->is_string()) {
            // Half a pair would leave the session unusable; keep what was stored.
            qCWarning(lcApi, "token refresh answer lacks a token pair");
            co_return false;
        }
        // The pair replaces only the one it renewed: after a logout, or another sign-in, during
        // the refresh it belongs to nobody signed in now.
        if (tokens_->refreshToken() != storedRefresh) {
            qCInfo(lcApi, "the session changed during the token refresh: the renewed pair is dropped");
            co_return false;
        }
        tokens_->setAccessToken(json::toQString(*access));
        tokens_->setRefreshToken(json::toQString(*refresh));
        co_return true;
    }
    const std::optional<QString> refreshNow = tokens_->refreshToken();
    if (outcome.isUnauthorized() && refreshNow && !refreshNow->isEmpty()) {
        qCInfo(lcApi, "the refresh token was rejected: signing out");
        if (logout_)
            logout_();
    }
    co_return false;
}

} // namespace zendor

#include "moc_api_client.cpp"
