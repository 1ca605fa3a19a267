/*
 * Fetches a picture over HTTP and returns it as base64 text, with a built-in placeholder taking
 * the place of a picture that cannot be had. The public coroutine checks the address and then
 * awaits the private fetch, which throws ImageFetchError for an answer it will not take. That
 * exception type is the one turned into the placeholder, so a failure of another kind still
 * reaches the caller.
 */
#include "core/firebase/notification_image_fetcher.h"

#include "core/firebase/notification_placeholder.h"
#include "core/firebase/notifications_log.h"
#include "core/network/trusted_roots.h"
#include "core/utils/awaiters.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>

#include <stdexcept>

namespace zendor {
namespace {

class ImageFetchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

NotificationImageFetcher::NotificationImageFetcher(NotificationImageSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), manager_(new QNetworkAccessManager(this))
{
    trustedRoots_ = trustedRootsWith(settings_.trustedCaFile);
    // Never from https down to http.
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QCoro::Task<QString> NotificationImageFetcher::downloadImageAsBase64(QString url)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!isWebAddress(address)) {
        qCWarning(lcNotifications).noquote() << QStringLiteral("notification image refused, not a web address: ") + url;
        co_return notificationPlaceholderBase64();
    }
    try {
        const QByteArray bytes = co_await fetch(address);
        co_return QString::fromLatin1(bytes.toBase64());
    } catch (const ImageFetchError& e) {
        qCWarning(lcNotifications).noquote()
            << QStringLiteral("notification image not fetched (%1): %2").arg(QString::fromUtf8(e.what()), url);
    }
    co_return notificationPlaceholderBase64();
}

QCoro::Task<QByteArray> NotificationImageFetcher::fetch(QUrl url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(settings_.timeout.count()));
    // setCaCertificates replaces the whole list, so trustedRoots_ has to hold each root that is
    // wanted, not just an additional one. An empty list leaves Qt's own configuration in force.
    if (!trustedRoots_.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(trustedRoots_);
        request.setSslConfiguration(ssl);
    }
    QPointer<QNetworkReply> reply = manager_->get(request);
    const qint64 maxBytes = settings_.maxBytes;
    bool tooLarge = false;
    // Qt reports a total of -1 when the answer states no length. The received count then stops the
    // transfer, while a stated length over the limit stops it at the first report.
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, maxBytes, &tooLarge](qint64 received, qint64 total) {
                if (received > maxBytes || total > maxBytes) {
                    tooLarge = true;
                    reply->abort();
                }
            });
    if (!reply->isFinished())
        co_await ReplyFinished(reply);
    // The await may end because the reply was deleted, for instance together with its manager, so
    // the pointer is tested before it is used.
    if (!reply)
        throw ImageFetchError("the request was dropped");
    reply->deleteLater();
    // Tested before error(), because abort() leaves a cancel error on the reply that would hide
    // the real reason.
    if (tooLarge)
        throw ImageFetchError("larger than " + std::to_string(maxBytes) + " bytes");
    if (reply->error() != QNetworkReply::NoError)
        throw ImageFetchError(reply->errorString().toStdString());
    // Without an HTTP status the attribute converts to 0, which the range test refuses too.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        throw ImageFetchError("status " + std::to_string(status));
    const QByteArray body = reply->readAll();
    if (body.size() > maxBytes)
        throw ImageFetchError("larger than " + std::to_string(maxBytes) + " bytes");
    if (body.isEmpty())
        throw ImageFetchError("an empty answer");
    co_return body;
}

} // namespace zendor

#include "moc_notification_image_fetcher.cpp"
