#include "core/network/reply_watch.h"

#include <QNetworkReply>

namespace zendor {

std::optional<qint64> plainLength(const QNetworkReply& reply)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!length.isValid() || !(encoding.isEmpty() || encoding == "identity"))
        return std::nullopt;
    return length.toLongLong();
}

ReplyWatch::ReplyWatch(QNetworkReply* reply, ReplyLimits limits, const std::shared_ptr<CancelToken>& cancelToken)
    : QObject(reply), reply_(reply), answerCap_(limits.answerCap)
{
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(limits.stallTimeout);
    connect(&stallTimer_, &QTimer::timeout, this, [this] { stopWith(Stop::stalled); });
    deadlineTimer_.setSingleShot(true);
    deadlineTimer_.setInterval(std::max(limits.timeLeft, std::chrono::milliseconds(0)));
    connect(&deadlineTimer_, &QTimer::timeout, this, [this] { stopWith(Stop::pastDeadline); });
    // A reply that reuses an open connection never hears of connecting: it starts as sent off.
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        if (stop_ == Stop::none)
            phase_ = Phase::connecting;
        activity();
    });
    connect(reply, &QNetworkReply::encrypted, this, [this] { reachedPhase(Phase::sending); });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0)
            reachedPhase(Phase::sending);
        activity();
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] { reachedPhase(Phase::receiving); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        reachedPhase(Phase::receiving);
        checkAnnouncedSize();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64) {
        reachedPhase(Phase::receiving);
        activity();
    });
    // What an ordinary answer holds in memory, decoded, is what it has received: it is read at the end.
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        if (reply_)
            checkReceived(reply_->bytesAvailable());
    });
    connect(reply, &QNetworkReply::finished, &stallTimer_, &QTimer::stop);
    connect(reply, &QNetworkReply::finished, &deadlineTimer_, &QTimer::stop);
    if (cancelToken)
        connect(cancelToken.get(), &CancelToken::canceled, this, [this] { stopWith(Stop::canceled); });
    stallTimer_.start();
    deadlineTimer_.start();
}

void ReplyWatch::reachedPhase(Phase phase)
{
    // Aborting emits signals of its own; how far the exchange got is settled by then.
    if (stop_ != Stop::none)
        return;
    if (phase > phase_)
        phase_ = phase;
    activity();
}

void ReplyWatch::activity()
{
    if (stop_ == Stop::none && stallTimer_.isActive())
        stallTimer_.start();
}

void ReplyWatch::stopWith(Stop reason)
{
    if (stop_ != Stop::none)
        return;
    stop_ = reason;
    stallTimer_.stop();
    deadlineTimer_.stop();
    if (reply_)
        reply_->abort();
}

void ReplyWatch::checkAnnouncedSize()
{
    if (!answerCap_ || !reply_)
        return;
    const std::optional<qint64> length = plainLength(*reply_);
    if (length && *length > *answerCap_)
        stopWith(Stop::tooLarge);
}

void ReplyWatch::checkReceived(qint64 received)
{
    if (answerCap_ && received > *answerCap_)
        stopWith(Stop::tooLarge);
}

} // namespace zendor

#include "moc_reply_watch.cpp"
