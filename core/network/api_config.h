#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace zendor {

// The connect, send and receive time-out of a request that sets none of its own.
inline constexpr std::chrono::milliseconds kRequestTimeout = std::chrono::seconds(30);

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
