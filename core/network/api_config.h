#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <chrono>

namespace zendor {

// The connect, send and receive time-out of a request that sets none of its own.
inline constexpr std::chrono::milliseconds kRequestTimeout = std::chrono::seconds(30);
// The longest a request may take in all, its repetition included, however steadily the answer
// trickles in: four progress time-outs, room for the largest ordinary answer or photo on a slow line.
inline constexpr std::chrono::milliseconds kRequestDeadline = std::chrono::minutes(2);
// The same for a download: a package can be tens of megabytes on a slow line, and the dialog that
// shows its progress cannot be closed, so a dripping server must still let go of it some day.
inline constexpr std::chrono::milliseconds kDownloadDeadline = std::chrono::minutes(30);
// The largest answer a request reads into memory, the package detail's questions included. A
// download goes to a file instead, bounded by the disk.
inline constexpr qint64 kAnswerCap = qint64(32) * 1024 * 1024;

// The parts of the API base address. The host (with a port where needed) is a setting.
struct ApiConfig {
    static constexpr const char* version = "v1";

    QString domain;

    QUrl baseUrl() const
    {
        return QUrl(QStringLiteral("https://") + domain + QStringLiteral("/api/") + QLatin1String(version) +
                    QLatin1Char('/'));
    }
};

} // namespace zendor
