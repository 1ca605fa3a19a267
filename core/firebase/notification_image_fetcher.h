#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <chrono>

class QNetworkAccessManager;

namespace zendor {

struct NotificationImageSettings {
    // Trusted besides the system roots (tests and the local run); empty for none.
    QString trustedCaFile;
    // An answer larger than this is not taken.
    qint64 maxBytes = 5 * 1024 * 1024;
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
};

// Fetches notification pictures with a plain HTTP client of its own: no token
// and no API logging. Lives as long as every fetch it started.
class NotificationImageFetcher : public QObject {
    Q_OBJECT
public:
    explicit NotificationImageFetcher(NotificationImageSettings settings, QObject* parent = nullptr);

    // The answer's bytes in base64; the built-in placeholder picture for an
    // address that is not http or https, a failure, an error status or an
    // answer over the size limit.
    QCoro::Task<QString> downloadImageAsBase64(QString url);

private:
    QCoro::Task<QByteArray> fetch(QUrl url);

    const NotificationImageSettings settings_;
    QList<QSslCertificate> trustedRoots_;
    QNetworkAccessManager* manager_;
};

} // namespace zendor
