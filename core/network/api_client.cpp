/*
 * Sends the application's API requests, renews the access token when the backend answers 401, and
 * turns failures into exceptions. A public call fixes its request in a shared, constant Attempt
 * and hands it to guardRequest, which sends it at most twice through attemptOnce and runAttempt;
 * finish then waits for the reply and sums it up as an Outcome. Downloads take the same route but
 * stream into a file. Requests share the token store and the isRefreshing_ flag, so that one
 * refresh can serve several refused requests. Coroutines may outlive the client and check for that
 * before using its members again.
 */
#include "core/network/api_client.h"

#include "core/base/app_settings.h"

#include "core/base/private_files.h"
#include "core/network/app_exception.h"
#include "core/network/certificate_host.h"
#include "core/network/loggable_body.h"
#include "core/network/reply_watch.h"
#include "core/network/request_body.h"
#include "core/network/send_once_body.h"
#include "core/network/trusted_roots.h"
#include "core/utils/awaiters.h"
#include "core/utils/off_thread.h"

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
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QUuid>

Q_LOGGING_CATEGORY(lcApi, "zendor.network")

namespace zendor {
namespace {

using namespace std::chrono_literals;

// How often a request that waits for another one's token refresh looks at isRefreshing_ again.
constexpr auto refreshWaitStep = 100ms;
// Stretches the ordinary time-out for downloads that bring none of their own: 10 seconds would
// become 50.
constexpr int downloadTimeoutFactor = 5;

// Answers whose bodies carry tokens: never logged.
bool answerCarriesTokens(const QString& path)
{
    // The comparison is with the path as the caller wrote it. A new endpoint that answers with
    // tokens has to be added here, or its answers go to the log.
    return path == QLatin1String("accounts/verify/") || path == QLatin1String(ApiClient::refreshPath);
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

// None means that no HTTP answer arrived, which finish treats differently from an error status.
std::optional<int> statusOf(const QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt;
}

// Answers up to this size are parsed where they arrive: the trip to another thread would cost
// about as much as the parse.
constexpr qsizetype kParsedInPlace = 64 * 1024;

// The body as JSON, parsed once; none when it is empty or not JSON. A large body is parsed off
// the event loop's thread.
QCoro::Task<std::optional<Json>> parsedBody(QByteArray body)
{
    if (body.isEmpty())
        co_return std::nullopt;
    // The lambda holds its own copy of the byte array, so the view handed to the parser stays
    // valid on the other thread.
    const auto parse = [body]() -> std::optional<Json> {
        Json parsed = json::parseOrDiscarded(std::string_view(body.constData(), body.size()));
        return parsed.is_discarded() ? std::nullopt : std::optional<Json>(std::move(parsed));
    };
    // 65536 bytes are still parsed here; one byte more moves the work to the other thread.
    if (body.size() <= kParsedInPlace)
        co_return parse();
    co_return co_await offThread(parse);
}

// The text of a downloaded file, which is removed; none when it cannot be read.
std::optional<QString> takeDownloadedText(const QString& path)
{
    // Runs off the event loop's thread when called from downloadFile, so it works on its argument
    // alone and touches no client state.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApi, "downloaded file cannot be read: %s", qUtf8Printable(file.errorString()));
        return std::nullopt;
    }
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    file.remove();
    return text;
}

// Deletes the reply later unless its manager already did.
struct ReplyOwner {
    // finish keeps one of these in its frame, so the reply is released on each way out, exceptions
    // included. deleteLater is used because the coroutine may be resumed from one of the reply's
    // own signals.
    QPointer<QNetworkReply> reply;
    ~ReplyOwner()
    {
        if (reply)
            reply->deleteLater();
    }
};

} // namespace

// One request as it was asked for. It is constant once started and shared by both sendings, so the
// repeat has the same options, target and session as the first; only the access token is read
// anew.
struct ApiClient::Attempt {
    QString path;
    RequestType type = RequestType::get;
    RequestOptions options;
    std::chrono::milliseconds timeout{};
    bool download = false;
    QString target; // of a download
    DownloadProgress onProgress;
    std::chrono::milliseconds headersDeadline{};
    SteadyProgress progress;
    // The account session the request began in: only that account's tokens may carry it.
    quint64 session = 0;

    // The request starts now, and it belongs to the account signed in now.
    static AttemptPtr started(Attempt attempt, const ApiClientSettings& settings, const TokenStore& tokens)
    {
        attempt.headersDeadline = settings.headersDeadline;
        // Converts a rate into a minimum per window: 1000 bytes per second over a window of 10000
        // ms gives 1000 * 10000 / 1000 = 10000 bytes. Multiplying before dividing keeps windows
        // shorter than a second from becoming zero.
        attempt.progress = {settings.steadyBytesPerSecond * settings.steadyWindow.count() / 1000,
                            settings.steadyWindow};
        attempt.session = tokens.session();
        return std::make_shared<const Attempt>(std::move(attempt));
    }

    // Compared again before each sending, because a logout or another sign-in can happen while the
    // request waits for a token refresh.
    bool belongsTo(const TokenStore& tokens) const { return session == tokens.session(); }

    // A download goes to a file, so its size is the disk's concern.
    ReplyLimits limits() const
    {
        return {timeout, headersDeadline, progress, download ? std::nullopt : std::optional<qint64>(kAnswerCap)};
    }
};

// What one sending came to. finish fills it in, and guardRequest decides from it whether to
// return, renew the token, send again or throw.
struct ApiClient::Outcome {
    enum class Failure { none, errorAnswer, timeout, tooLarge, canceled, other };

    Failure failure = Failure::none;
    ReplyWatch::Stop cut = ReplyWatch::Stop::none; // what ended a time-out
    std::optional<int> status;
    QByteArray body;
    QByteArray authorization; // as the request carried it
    ReplyWatch::Phase phase = ReplyWatch::Phase::connecting;

    bool succeeded() const { return failure == Failure::none; }
    bool isUnauthorized() const { return failure == Failure::errorAnswer && status == 401; }
    // A stall may be passing; a request that may have reached the server is not sent twice.
    bool isRepeatable(RequestType type) const
    {
        // A GET that timed out may be repeated in whatever phase it was, a POST only if it was
        // still connecting. An error answer such as 500 is not repeatable, since it is not a
        // time-out.
        return failure == Failure::timeout && (phase == ReplyWatch::Phase::connecting || type != RequestType::post);
    }
};

// Takes over only the host and the additional certificates; the remaining settings keep their
// defaults.
ApiClientSettings ApiClientSettings::from(const AppSettings& settings)
{
    ApiClientSettings result;
    result.api.domain = settings.apiHost;
    result.trustedCaFile = settings.extraCaCertificatesFile;
    return result;
}

// baseUrl_ and trustedRoots_ are computed from settings_, so settings_ has to stay declared before
// them: members are initialised in the order of declaration, not of this list.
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
    // abort() finishes a reply at once and may resume its coroutine inside this loop, which is why
    // closing_ is already set.
    for (QNetworkReply* reply : manager_->findChildren<QNetworkReply*>())
        reply->abort();
}

void ApiClient::ensureUsable() const
{
    if (closing_)
        throw AppException();
}

// Tells whether the stored token changed after the request was sent. A request sent with "Bearer
// t1" while the store now holds t2 gives true, so it needs only a repeat and no refresh. A request
// that carried no token gives false.
bool ApiClient::isTokenRenewed(const QByteArray& authorizationHeader) const
{
    if (authorizationHeader.isEmpty())
        return false;
    const QList<QByteArray> words = authorizationHeader.split(' ');
    const QString sentToken = words.size() > 1 ? QString::fromUtf8(words.at(1)) : QString();
    return sentToken != tokens_->accessToken().value_or(QString());
}

QByteArray ApiClient::authorizationFor(const QUrl& url) const
{
    // The token goes only to addresses below the base URL. A path given as an absolute address on
    // another host gets no Authorization header.
    if (!baseUrl_.isParentOf(url))
        return {};
    const std::optional<QString> token = tokens_->accessToken();
    return token && !token->isEmpty() ? "Bearer " + token->toUtf8() : QByteArray();
}

QNetworkRequest ApiClient::prepare(const Attempt& attempt, QByteArray& authorization) const
{
    // A relative path is appended to the base by URL rules, while an absolute address replaces it.
    QUrl url = baseUrl_.resolved(QUrl(attempt.path));
    const QUrlQuery query = toUrlQuery(attempt.options.queryParameters);
    // setQuery replaces the whole query, so it is called only when parameters were given;
    // otherwise a query written in the path itself is kept.
    if (!query.isEmpty())
        url.setQuery(query);
    QNetworkRequest request(url);
    trustRoots(request, trustedRoots_);

    // Every request is logged and carries the current access token.
    qCInfo(lcApi).noquote() << QStringLiteral("send request：path:") + attempt.path + QStringLiteral("，baseURL:") +
                                   baseUrl_.toString();
    // Also handed back to the caller, because isTokenRenewed later needs the header exactly as
    // this request carried it.
    authorization = authorizationFor(url);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    if (attempt.download)
        request.setRawHeader("connection", "keep-alive");
    return request;
}

QNetworkReply* ApiClient::send(const Attempt& attempt, QByteArray& authorization)
{
    ensureUsable();
    // The certificate check is connected before control returns to the event loop, so the
    // encrypted signal cannot be missed.
    QNetworkReply* reply = dispatch(attempt, prepare(attempt, authorization));
    refuseUnnamedHost(reply);
    return reply;
}

// Chooses how the body travels. A GET drops its data, a POST goes through sendOnce even when it is
// empty, and the other verbs send a form as multipart or JSON as plain bytes that Qt may send
// again.
QNetworkReply* ApiClient::dispatch(const Attempt& attempt, QNetworkRequest request)
{
    const QByteArray verb = httpVerb(attempt.type);
    const std::optional<RequestData>& data = attempt.options.data;
    if (attempt.type == RequestType::post && !data)
        return sendOnce(request, verb, QByteArray());
    if (attempt.type == RequestType::get || !data)
        return attempt.type == RequestType::get ? manager_->get(request)
                                                : manager_->sendCustomRequest(request, verb, QByteArray());

    const FormData* form = std::get_if<FormData>(&*data);
    if (form || attempt.options.asFormData) {
        if (attempt.type == RequestType::post) {
            // Qt rewinds a form to send it again after a lost connection; only bytes it cannot
            // rewind keep a POST to one sending.
            qCWarning(lcApi).noquote() << "a form is not sent by POST:" << attempt.path;
            throw AppException();
        }
        std::unique_ptr<QHttpMultiPart> multipart =
            form ? toMultipart(*form) : toMultipart(toFormData(std::get<Json>(*data)));
        QNetworkReply* reply = manager_->sendCustomRequest(request, verb, multipart.get());
        // Qt reads the parts while it sends, so they must live as long as the reply, which now
        // owns them. Ownership is released only after the request exists, so an exception before
        // that still frees them.
        multipart.release()->setParent(reply);
        return reply;
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QByteArray body = QByteArray::fromStdString(std::get<Json>(*data).dump());
    if (attempt.type != RequestType::post)
        return manager_->sendCustomRequest(request, verb, body);
    return sendOnce(request, verb, std::move(body));
}

QNetworkReply* ApiClient::sendOnce(QNetworkRequest request, const QByteArray& verb, QByteArray body)
{
    // The size has to be read before the next line moves the bytes away.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto device = std::make_unique<SendOnceBody>(std::move(body));
    QNetworkReply* reply = manager_->sendCustomRequest(request, verb, device.get());
    // The device is read during the sending, so it is handed to the reply and is deleted with it.
    device.release()->setParent(reply);
    return reply;
}

void ApiClient::refuseUnnamedHost(QNetworkReply* reply)
{
    // Qt sends the request only after this signal's handlers returned, and the abort reaches its
    // connection first, so not a byte goes to a server whose certificate names another host.
    connect(reply, &QNetworkReply::encrypted, reply, [reply] {
        // The host is read when the signal fires and not captured earlier, so that a followed
        // redirect is checked against the host it led to.
        const QString host = reply->url().host();
        if (certificateNamesHost(reply->sslConfiguration().peerCertificate(), host))
            return;
        qCWarning(lcApi).noquote() << QStringLiteral(
                                          "the certificate's alternative names do not name %1: the request is "
                                          "not sent")
                                          .arg(host);
        reply->abort();
    });
}

// Waits for the reply and classifies the result in one place for ordinary requests and downloads.
// It throws only when the client, the reply or the watch has vanished meanwhile; other failures
// are returned in the Outcome so that guardRequest can still decide on a repeat.
QCoro::Task<ApiClient::Outcome> ApiClient::finish(QPointer<QNetworkReply> reply, QPointer<ReplyWatch> watch,
                                                  AttemptPtr attempt, QByteArray authorization)
{
    const QPointer<ApiClient> self(this);
    const ReplyOwner owner{reply};
    if (!reply->isFinished())
        co_await ReplyFinished(reply);
    if (!self || !reply || !watch)
        throw AppException();

    Outcome outcome;
    outcome.authorization = std::move(authorization);
    outcome.phase = watch->phase();
    outcome.status = statusOf(reply);
    const bool answered = outcome.status.has_value();
    outcome.cut = watch->stop();
    // The watch's verdict comes before the reply's own error, because a reply ended by abort()
    // reports a cancel whatever the reason was.
    switch (watch->stop()) {
    case ReplyWatch::Stop::canceled:
        outcome.failure = Outcome::Failure::canceled;
        break;
    case ReplyWatch::Stop::stalled:
    case ReplyWatch::Stop::tooSlow:
    case ReplyWatch::Stop::headersLate:
        outcome.failure = Outcome::Failure::timeout;
        break;
    case ReplyWatch::Stop::tooLarge:
        outcome.failure = Outcome::Failure::tooLarge;
        break;
    case ReplyWatch::Stop::none:
        // The status is tested first because Qt also sets an error for answers such as 404; in the
        // other order they would count as connection failures. A success status with a reply
        // error, for example a connection lost halfway through the body, is still a failure.
        if (answered && !isSuccessStatus(*outcome.status))
            outcome.failure = Outcome::Failure::errorAnswer;
        else if (reply->error() != QNetworkReply::NoError || !answered)
            outcome.failure = Outcome::Failure::other;
        break;
    }
    // A successful download has already been drained into its file. The body of a failed one was
    // left in the reply by the store step, and is read here for the error's details.
    const bool bodyWanted = attempt->download ? !outcome.succeeded() : outcome.failure != Outcome::Failure::tooLarge;
    if (bodyWanted && reply->isOpen())
        outcome.body = reply->readAll();

    if (outcome.succeeded()) {
        // Answers are logged, but never a download or an answer carrying tokens.
        const QString shown = attempt->download                    ? QStringLiteral("[saved to a file]")
                              : answerCarriesTokens(attempt->path) ? QStringLiteral("[not logged: carries tokens]")
                                                                   : loggableBody(outcome.body);
        qCInfo(lcApi).noquote() << QStringLiteral("received data from server: ") + shown;
    } else {
        logFailure(*attempt, outcome, reply->errorString());
    }
    co_return outcome;
}

void ApiClient::logFailure(const Attempt& attempt, const Outcome& failed, const QString& errorText)
{
    // A failure is logged with what the request was doing when it stopped.
    const auto phase = [&failed] {
        return failed.phase == ReplyWatch::Phase::connecting ? "connecting"
               : failed.phase == ReplyWatch::Phase::sending  ? "sending"
                                                             : "receiving";
    };
    QString kind = QStringLiteral("connectionError");
    QString detail = errorText;
    // Failures without a case of their own keep the kind "connectionError" and the reply's error
    // text.
    switch (failed.failure) {
    case Outcome::Failure::errorAnswer:
        kind = QStringLiteral("badResponse");
        break;
    case Outcome::Failure::timeout:
        kind = QStringLiteral("timeout");
        detail = failed.cut == ReplyWatch::Stop::tooSlow ? QStringLiteral("less than %1 bytes in %2 ms while %3")
                                                               .arg(attempt.progress.minimumBytes)
                                                               .arg(attempt.progress.window.count())
                                                               .arg(phase())
                 : failed.cut == ReplyWatch::Stop::headersLate
                     ? QStringLiteral("no answer's headers within %1 ms").arg(attempt.headersDeadline.count())
                     : QStringLiteral("no progress for %1 ms while %2").arg(attempt.timeout.count()).arg(phase());
        break;
    case Outcome::Failure::tooLarge:
        kind = QStringLiteral("tooLarge");
        detail = QStringLiteral("the answer is larger than %1 bytes").arg(kAnswerCap);
        break;
    case Outcome::Failure::canceled:
        kind = QStringLiteral("cancel");
        break;
    case Outcome::Failure::none:
    case Outcome::Failure::other:
        break;
    }
    // The five values go in through a single arg call: with chained calls, a path holding "%20"
    // could be taken for a place marker.
    qCWarning(lcApi).noquote() << QStringLiteral(
                                      "ApiFailure(type: %1, method: %2, path: %3, statusCode: %4, message: %5)")
                                      .arg(kind, QLatin1String(httpVerb(attempt.type)), attempt.path,
                                           failed.status ? QString::number(*failed.status) : QStringLiteral("null"),
                                           detail);
}

// Sends the request once. Both checks come before the sending and are repeated for the second
// attempt, so a cancel or a logout during the wait in between stops it without network traffic.
QCoro::Task<ApiClient::Outcome> ApiClient::runAttempt(AttemptPtr attempt)
{
    const std::shared_ptr<CancelToken>& cancel = attempt->options.cancelToken;
    if (cancel && cancel->isCanceled()) {
        Outcome canceled;
        canceled.failure = Outcome::Failure::canceled;
        co_return canceled;
    }
    if (!attempt->belongsTo(*tokens_)) {
        // Its account logged out meanwhile: the next account's tokens never carry it.
        Outcome ended;
        ended.failure = Outcome::Failure::canceled;
        qCInfo(lcApi).noquote() << QStringLiteral("the account of %1 %2 is no longer signed in: it is not sent again")
                                       .arg(QLatin1String(httpVerb(attempt->type)), attempt->path);
        co_return ended;
    }
    if (attempt->download)
        co_return co_await runDownloadAttempt(attempt);
    QByteArray authorization;
    QNetworkReply* reply = send(*attempt, authorization);
    auto* watch = new ReplyWatch(reply, attempt->limits(), cancel);
    co_return co_await finish(reply, watch, attempt, std::move(authorization));
}

// Streams a successful answer into a QSaveFile, which writes to a temporary file and renames it to
// the target only in commit(). The file is opened before the request is sent, so an unwritable
// target costs no transfer.
QCoro::Task<ApiClient::Outcome> ApiClient::runDownloadAttempt(AttemptPtr attempt)
{
    auto file = std::make_unique<QSaveFile>(attempt->target);
    // Unbuffered: a chunk that does not fit fails its write. A buffered one would fail only in
    // the flush inside commit(), which still renames the short file over the target.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCWarning(lcApi, "download target cannot be written: %s", qUtf8Printable(file->errorString()));
        throw AppException();
    }
    QByteArray authorization;
    QNetworkReply* reply = send(*attempt, authorization);
    auto* watch = new ReplyWatch(reply, attempt->limits(), attempt->options.cancelToken);
    auto writeFailed = std::make_shared<bool>(false);
    const auto store = [reply, sink = file.get(), writeFailed] {
        // The body of an error answer must not reach the file; it stays in the reply, where finish
        // reads it.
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
    // Both connections have to be made before finish is awaited. Slots run in the order they were
    // connected, so the last chunk is written before the coroutine goes on to commit the file.
    connect(reply, &QNetworkReply::readyRead, reply, store);
    connect(reply, &QNetworkReply::finished, reply, store); // runs before the coroutine resumes
    if (attempt->onProgress) {
        connect(reply, &QNetworkReply::downloadProgress, reply,
                [reply, onProgress = attempt->onProgress](qint64 received, qint64) {
                    // Qt also reports a total at the end of an answer without a length: only a
                    // plain length is a total.
                    const std::optional<qint64> total = plainLength(*reply);
                    // Without a usable length no percentage is reported. With one, 512 of 2048
                    // bytes gives "25%".
                    if (!total || *total <= 0)
                        return;
                    onProgress(
                        QString::number(qRound(static_cast<double>(received) * 100.0 / static_cast<double>(*total))) +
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

// Narrows what callers have to expect. An AppException passes unchanged, while another standard
// exception is logged with its text and replaced by a plain AppException.
QCoro::Task<ApiClient::Outcome> ApiClient::attemptOnce(AttemptPtr attempt)
{
    try {
        co_return co_await runAttempt(attempt);
    } catch (const AppException&) {
        throw;
    } catch (const std::exception& e) {
        qCWarning(lcApi, "request failed: %s", e.what());
    }
    throw AppException();
}

// Ends in an exception for each kind of failure. An error answer's body is parsed first so that
// the exception carries the backend's details; a time-out falls under the default case.
QCoro::Task<> ApiClient::throwFailure(Outcome failed)
{
    switch (failed.failure) {
    case Outcome::Failure::errorAnswer: {
        std::optional<Json> data = co_await parsedBody(failed.body);
        throw AppNetworkResponseException(std::move(data), failed.status);
    }
    case Outcome::Failure::canceled:
        throw AppNetworkException(AppNetworkExceptionReason::canceled);
    case Outcome::Failure::tooLarge:
        throw AnswerTooLargeException();
    default:
        throw AppException();
    }
}

// Sends the request and, after a 401 or a repeatable time-out, once more. A returned Outcome has
// succeeded; everything else leaves as an exception.
QCoro::Task<ApiClient::Outcome> ApiClient::guardRequest(AttemptPtr attempt)
{
    const QPointer<ApiClient> self(this);
    // Called after each await, since the client may have been destroyed or begun closing while the
    // coroutine was suspended.
    const auto ensureAlive = [&self] {
        if (!self || self->closing_)
            throw AppException();
    };

    Outcome first = co_await attemptOnce(attempt);
    ensureAlive();
    if (first.succeeded())
        co_return first;

    if (first.isUnauthorized()) {
        // Suppose A, B and C were sent with token t1. A's 401 starts the refresh, and B's 401
        // arrives during it and waits below. C's arrives afterwards, finds t2 stored and skips
        // both the refresh and the wait. All three are then sent again with the stored token.
        if (!isRefreshing_ && !isTokenRenewed(first.authorization)) {
            const bool renewed = co_await refreshAccessToken();
            ensureAlive();
            if (!renewed)
                throw AppNetworkException(AppNetworkExceptionReason::unauthorized);
        } else {
            // Waiting requests are not told how the refresh ended. If it failed, the repeat is
            // refused again, or is canceled when the refusal led to a logout.
            while (isRefreshing_) {
                co_await sleepFor(refreshWaitStep);
                ensureAlive();
            }
        }
    } else if (!first.isRepeatable(attempt->type)) {
        // This throws, so the code below is reached only after a token wait or a repeatable
        // time-out.
        co_await throwFailure(first);
    }

    // Sending builds the request anew and so picks up the renewed token from the store.
    Outcome second = co_await attemptOnce(attempt);
    ensureAlive();
    if (second.succeeded())
        co_return second;
    // A second 401 does not start another refresh, which keeps the exchange finite.
    if (second.isUnauthorized())
        throw AppNetworkException(AppNetworkExceptionReason::unauthorized);
    co_await throwFailure(second);
    co_return second; // not reached
}

QCoro::Task<ApiResponse> ApiClient::sendRequestForResponse(QString path, RequestType requestType,
                                                           RequestOptions options)
{
    // Read before the options move into the attempt.
    const std::chrono::milliseconds timeout = options.timeout.value_or(settings_.timeout);
    const AttemptPtr attempt = Attempt::started(
        {.path = std::move(path), .type = requestType, .options = std::move(options), .timeout = timeout}, settings_,
        *tokens_);
    const Outcome outcome = co_await guardRequest(attempt);
    ApiResponse response;
    // guardRequest returns only outcomes that carry a success status, so the fallback 0 merely
    // satisfies the optional.
    response.statusCode = outcome.status.value_or(0);
    // An answer without a body, such as a 204, is a success and leaves the response's data at its
    // default. A body that is present must be JSON.
    if (!outcome.body.isEmpty()) {
        std::optional<Json> data = co_await parsedBody(outcome.body);
        if (!data) {
            qCWarning(lcApi).noquote() << "the answer of" << attempt->path << "is not JSON";
            throw AppException();
        }
        response.data = std::move(*data);
    }
    co_return std::move(response);
}

QCoro::Task<Json> ApiClient::sendRequest(QString path, RequestType requestType, RequestOptions options)
{
    ApiResponse response = co_await sendRequestForResponse(std::move(path), requestType, std::move(options));
    co_return std::move(response.data);
}

// Builds a fresh path in the private download folder. "a/b/report.json" keeps only "report.json",
// and a name ending in a slash leaves nothing and becomes "test.json". The random prefix keeps two
// downloads of the same name from overwriting each other.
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
    const AttemptPtr attempt =
        Attempt::started({.path = std::move(path),
                          .type = RequestType::get,
                          .timeout = options.timeout.value_or(settings_.timeout * downloadTimeoutFactor),
                          .download = true,
                          .target = downloadTarget(options.fileName),
                          .onProgress = std::move(onProgress)},
                         settings_, *tokens_);
    // The outcome itself is not needed: returning without an exception means the file was
    // committed to the target.
    co_await guardRequest(attempt);
    // The result has two meanings. When the requested name contains "apk", the caller gets the
    // file's path and the file stays; otherwise the caller gets the file's text and the file is
    // removed.
    if (options.fileName.value_or(QString()).contains(QLatin1String("apk")))
        co_return attempt->target;
    // A package's file is the largest answer of all: read where it cannot hold the event loop.
    const auto readText = [target = attempt->target] { return takeDownloadedText(target); };
    std::optional<QString> text = co_await offThread(readText);
    if (!text)
        throw AppException();
    co_return std::move(*text);
}

// Exchanges the stored refresh token for a new pair and returns true only when that pair was
// stored. guardRequest starts it only while no other refresh is running.
QCoro::Task<bool> ApiClient::refreshAccessToken()
{
    const QPointer<ApiClient> self(this);
    // Set before the first suspension, so that a 401 arriving while this request is under way
    // waits instead of starting a second refresh.
    isRefreshing_ = true;
    // Remembered so that the answer can be matched later with whatever token is stored by then.
    const std::optional<QString> storedRefresh = tokens_->refreshToken();
    RequestOptions options;
    options.data = Json{{"refresh", storedRefresh ? json::fromString(*storedRefresh) : Json(nullptr)}};
    const AttemptPtr attempt = Attempt::started({.path = QString::fromLatin1(refreshPath),
                                                 .type = RequestType::post,
                                                 .options = std::move(options),
                                                 .timeout = settings_.timeout},
                                                settings_, *tokens_);

    Outcome outcome;
    bool sent = true;
    try {
        // Calls runAttempt directly and not guardRequest, where a 401 to the refresh itself would
        // enter the refresh logic again.
        outcome = co_await runAttempt(attempt);
    } catch (...) {
        // Nothing may escape before the flag below is cleared; otherwise waiting requests would go
        // on polling for as long as the client lives.
        sent = false;
    }
    if (!self)
        co_return false;
    isRefreshing_ = false;
    // A refresh that could not be carried out leaves the stored tokens alone and does not sign
    // out.
    if (!sent)
        co_return false;

    if (outcome.succeeded()) {
        // Other success statuses are not taken as a renewal, so only a 200 has its body read for
        // tokens.
        if (outcome.status != 200)
            co_return false;
        const std::optional<Json> body = co_await parsedBody(outcome.body);
        if (!self)
            co_return false;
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
    // Only a refusal of the refresh token stored now signs out: one answered for the account
    // before must not sign out the account signed in since.
    const bool refusedTheStoredToken = storedRefresh && !storedRefresh->isEmpty() &&
                                       tokens_->refreshToken() == storedRefresh && attempt->belongsTo(*tokens_);
    // A time-out or a 500 also ends with false but keeps the session, so a later request can try
    // the refresh again.
    if (outcome.isUnauthorized() && refusedTheStoredToken) {
        qCInfo(lcApi, "the refresh token was rejected: signing out");
        if (logout_)
            logout_();
    }
    co_return false;
}

} // namespace zendor

#include "moc_api_client.cpp"
