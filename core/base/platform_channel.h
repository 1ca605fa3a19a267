#pragma once

#include "core/base/json.h"
#include "core/base/platform_messenger.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace zendor {

// An error reply of a plugin, or no plugin on the channel ("channelMissing").
class PlatformChannelException : public std::runtime_error {
public:
    PlatformChannelException(QString code, QString message, Json details = nullptr);
    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    const Json& details() const { return details_; }

private:
    QString code_;
    QString message_;
    Json details_;
};

// One named channel: JSON method calls answered by the native plugin, and the
// plugin's event stream.
class PlatformChannel {
public:
    using EventHandler = std::function<void(const Json& event)>;
    using ErrorHandler = std::function<void(const PlatformChannelException& error)>;

    PlatformChannel(PlatformMessenger& messenger, QString name);

    const QString& name() const { return name_; }

    // The reply's result; throws PlatformChannelException for an error reply.
    QCoro::Task<Json> invoke(QString method, Json args = nullptr) const;

    // Starts the stream ("listen"); events and stream errors arrive on the
    // handlers until cancel().
    QCoro::Task<> listen(EventHandler onEvent, ErrorHandler onError = {}) const;
    QCoro::Task<> cancel() const;

    static QByteArray encodeCall(const QString& method, const Json& args);
    // Result of a reply text; throws PlatformChannelException.
    static Json decodeReply(const QString& channel, const std::optional<QByteArray>& reply);

private:
    PlatformMessenger& messenger_;
    QString name_;
};

} // namespace zendor
