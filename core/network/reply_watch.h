#pragma once

#include "core/network/cancel_token.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkReply;

namespace zendor {

// The body's length as the answer announced it, unless it is compressed: Qt counts and gives
// the decoded bytes of a compressed answer, which that length does not measure.
std::optional<qint64> plainLength(const QNetworkReply& reply);

// What one reply may take.
struct ReplyLimits {
    std::chrono::milliseconds stallTimeout{}; // with nothing moving (connect, send and receive alike)
    std::chrono::milliseconds timeLeft{}; // in all, until the request's deadline
    std::optional<qint64> answerCap; // bytes of the answer's body; none for a download to a file
};

// Watches one reply: aborts it when nothing moves for the stall time-out, when its time is up
// however steadily it moves, when its answer grows past the cap or when its cancel token fires,
// and remembers how far it got, so a time-out can be told apart as connect, send or receive.
class ReplyWatch : public QObject {
    Q_OBJECT
public:
    enum class Phase { connecting, sending, receiving };
    // Why the watch ended the reply; the first reason is kept.
    enum class Stop { none, stalled, pastDeadline, tooLarge, canceled };

    ReplyWatch(QNetworkReply* reply, ReplyLimits limits, const std::shared_ptr<CancelToken>& cancelToken);

    Stop stop() const { return stop_; }
    // How far the exchange had got: `connecting` (a socket started connecting and its
    // handshake never finished) means the server cannot have seen the request.
    Phase phase() const { return phase_; }

private:
    void reachedPhase(Phase phase);
    void activity();
    void stopWith(Stop reason);
    void checkAnnouncedSize();
    void checkReceived(qint64 received);

    QPointer<QNetworkReply> reply_;
    const std::optional<qint64> answerCap_;
    QTimer stallTimer_;
    QTimer deadlineTimer_;
    Phase phase_ = Phase::sending;
    Stop stop_ = Stop::none;
};

} // namespace zendor
