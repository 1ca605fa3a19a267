#include "core/network/reply_watch.h"

#include <QNetworkReply>

namespace zendor {

ReplyWatch::ReplyWatch(QNetworkReply* reply, std::chrono::milliseconds timeout,
                       const std::shared_ptr<CancelToken>& cancelToken)
    : QObject(reply), reply_(reply)
{
    timer_.setSingleShot(true);
    timer_.setInterval(timeout);
    connect(&timer_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        if (reply_)
            reply_->abort();
    });
    // A reply that reuses an open connection never hears of connecting: it starts as sent off.
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        if (!timedOut_ && !canceled_)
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
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { reachedPhase(Phase::receiving); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64) {
        reachedPhase(Phase::receiving);
        activity();
    });
    connect(reply, &QNetworkReply::finished, &timer_, &QTimer::stop);
    if (cancelToken) {
        connect(cancelToken.get(), &CancelToken::canceled, this, [this] {
            canceled_ = true;
            if (reply_)
                reply_->abort();
        });
    }
    timer_.start();
}

void ReplyWatch::reachedPhase(Phase phase)
{
    // Aborting emits signals of its own; how far the exchange got is settled by then.
    if (timedOut_ || canceled_)
        return;
    if (phase > phase_)
        phase_ = phase;
    activity();
}

void ReplyWatch::activity()
{
    if (!timedOut_ && timer_.isActive())
        timer_.start();
}

} // namespace zendor

#include "moc_reply_watch.cpp"
