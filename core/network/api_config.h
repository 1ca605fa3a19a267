#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <chrono>

namespace zendor {

// The connect, send and receive time-out of a request that sets none of its own.
inline constexpr std::chrono::milliseconds kRequestTimeout = std::chrono::seconds(30);
// The least a request's or an answer's body must move while it moves: 2 KiB/s over any minute.
// A slow mobile line keeps to it with room to spare, so its transfers finish however long they
// take; a server that drips below it lets go of the request as a stalled one does.
inline constexpr qint64 kSteadyBytesPerSecond = 2 * 1024;
inline constexpr std::chrono::milliseconds kSteadyWindow = std::chrono::minutes(1);
// From a request sent whole to its answer's headers.
inline constexpr std::chrono::milliseconds kHeadersDeadline = std::chrono::minutes(2);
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
