/*
 * Guards one network reply with three timers and a size cap, aborting it through a single exit
 * that records why. The reply's signals drive it: each sign of movement restarts the stall timer
 * and may advance the phase, a sent request arms the headers deadline, and a moving body opens a
 * span in which byte totals are sampled against the minimum rate. Once a stop reason is set, phase
 * and reason stay frozen, so they can still be read after the abort.
 */
#include "core/network/reply_watch.h"

#include <QNetworkReply>

namespace zendor {

std::optional<qint64> plainLength(const QNetworkReply& reply)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    // An "identity" encoding means the bytes travel unchanged, so the announced length still
    // measures the body.
    if (!length.isValid() || !(encoding.isEmpty() || encoding == "identity"))
        return std::nullopt;
    return length.toLongLong();
}

// The watch is a child of its reply and is destroyed with it. The connections name the watch as
// context, so a cancel token that outlives it calls nothing.
ReplyWatch::ReplyWatch(QNetworkReply* reply, ReplyLimits limits, const std::shared_ptr<CancelToken>& cancelToken)
    : QObject(reply), reply_(reply), answerCap_(limits.answerCap), progress_(limits.progress)
{
    clock_.start();
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(limits.stallTimeout);
    connect(&stallTimer_, &QTimer::timeout, this, [this] { stopWith(Stop::stalled); });
    headersTimer_.setSingleShot(true);
    headersTimer_.setInterval(limits.headersDeadline);
    connect(&headersTimer_, &QTimer::timeout, this, [this] { stopWith(Stop::headersLate); });
    // A quarter of the window between looks: a drip is cut at most a quarter late.
    progressTimer_.setInterval(std::max(progress_.window / 4, std::chrono::milliseconds(10)));
    connect(&progressTimer_, &QTimer::timeout, this, &ReplyWatch::checkProgress);
    // A reply that reuses an open connection never hears of connecting: it starts as sent off.
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        // Set directly because reachedPhase only moves forward, and connecting ranks below the
        // starting phase.
        if (stop_ == Stop::none)
            phase_ = Phase::connecting;
        activity();
    });
    connect(reply, &QNetworkReply::encrypted, this, [this] { reachedPhase(Phase::sending); });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        if (sent > 0)
            reachedPhase(Phase::sending);
        // Only a body partly sent opens a span; one reported whole in a single step leaves nothing
        // to measure. The base sample is taken before this report is counted.
        if (total > 0 && sent < total && !progressTimer_.isActive() && phase_ == Phase::sending)
            startProgressSpan();
        bodyMoved(sent_, sent);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        reachedPhase(Phase::receiving);
        endProgressSpan();
        // An answer's headers can come before the request is whole; the deadline must not be armed
        // after them.
        if (!headersArrived_ && stop_ == Stop::none)
            headersTimer_.start();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        reachedPhase(Phase::receiving);
        headersArrived_ = true;
        headersTimer_.stop();
        checkAnnouncedSize();
        startProgressSpan();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        reachedPhase(Phase::receiving);
        bodyMoved(received_, received);
    });
    // What an ordinary answer holds in memory, decoded, is what it has received: it is read at the end.
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        if (reply_)
            checkReceived(reply_->bytesAvailable());
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        stallTimer_.stop();
        headersTimer_.stop();
        endProgressSpan();
    });
    if (cancelToken)
        connect(cancelToken.get(), &CancelToken::canceled, this, [this] { stopWith(Stop::canceled); });
    stallTimer_.start();
}

void ReplyWatch::reachedPhase(Phase phase)
{
    // Aborting emits signals of its own; how far the exchange got is settled by then.
    if (stop_ != Stop::none)
        return;
    // Phases are ordered by their enum position, so a late upload report cannot take a receiving
    // exchange back to sending.
    if (phase > phase_)
        phase_ = phase;
    activity();
}

void ReplyWatch::activity()
{
    // Restarts only a running timer: after the reply has finished, a late signal must not arm it
    // again.
    if (stop_ == Stop::none && stallTimer_.isActive())
        stallTimer_.start();
}

void ReplyWatch::stopWith(Stop reason)
{
    if (stop_ != Stop::none)
        return;
    // Recorded before the abort, whose own signals come back into this object and must find the
    // reason already set.
    stop_ = reason;
    stallTimer_.stop();
    headersTimer_.stop();
    endProgressSpan();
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

void ReplyWatch::bodyMoved(qint64& counter, qint64 total)
{
    // Reports carry running totals, not increments; keeping the largest means the sum sampled for
    // progress never falls.
    counter = std::max(counter, total);
    activity();
}

void ReplyWatch::startProgressSpan()
{
    // A zero minimum or window turns the progress rule off.
    if (stop_ != Stop::none || progress_.minimumBytes <= 0 || progress_.window <= std::chrono::milliseconds(0))
        return;
    samples_.clear();
    samples_.emplace_back(clock_.elapsed(), sent_ + received_);
    progressTimer_.start();
}

void ReplyWatch::endProgressSpan()
{
    progressTimer_.stop();
    samples_.clear();
}

void ReplyWatch::checkProgress()
{
    const qint64 now = clock_.elapsed();
    const qint64 moved = sent_ + received_;
    samples_.emplace_back(now, moved);
    // The oldest sample kept is the last one a whole window back: the span looked at is never
    // shorter than the window.
    const qint64 windowStart = now - progress_.window.count();
    // With an 8 s window, looks come every 2 s. At 10 s the window starts at 2 s, so the sample
    // from 0 s is dropped and the one from 2 s becomes the base.
    while (samples_.size() > 1 && samples_[1].first <= windowStart)
        samples_.pop_front();
    // A span younger than the window is not judged yet. Moving exactly the minimum is enough to go
    // on.
    if (samples_.front().first <= windowStart && moved - samples_.front().second < progress_.minimumBytes)
        stopWith(Stop::tooSlow);
}

} // namespace zendor

#include "moc_reply_watch.cpp"
