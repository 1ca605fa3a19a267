#pragma once

#include "core/network/cancel_token.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

class QNetworkReply;

namespace zendor {

// The body's length as the answer announced it, unless it is compressed: Qt counts and gives
// the decoded bytes of a compressed answer, which that length does not measure.
std::optional<qint64> plainLength(const QNetworkReply& reply);

// The least a moving body must move: `minimumBytes` over any `window`, sent and received
// together. A slow line that keeps to it is never cut, however long the transfer takes.
struct SteadyProgress {
    qint64 minimumBytes = 0;
    std::chrono::milliseconds window{};
};

// What one reply may take.
struct ReplyLimits {
    std::chrono::milliseconds stallTimeout{}; // with nothing moving (connect, send and receive alike)
    // From the request sent whole to the answer's headers.
    std::chrono::milliseconds headersDeadline{};
    // While the request's body goes out and while the answer's body comes in.
    SteadyProgress progress;
    std::optional<qint64> answerCap; // bytes of the answer's body; none for a download to a file
};

// Watches one reply: aborts it when nothing moves for the stall time-out, when a body moves
// slower than its steady progress, when the answer's headers are late, when its answer grows
// past the cap or when its cancel token fires, and remembers how far it got, so a time-out can
// be told apart as connect, send or receive.
class ReplyWatch : public QObject {
    Q_OBJECT
public:
    enum class Phase { connecting, sending, receiving };
    // Why the watch ended the reply; the first reason is kept.
    enum class Stop { none, stalled, tooSlow, headersLate, tooLarge, canceled };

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
    void bodyMoved(qint64& counter, qint64 total);
    // The progress rule watches a body from its first byte until it is whole.
    void startProgressSpan();
    void endProgressSpan();
    void checkProgress();

    QPointer<QNetworkReply> reply_;
    const std::optional<qint64> answerCap_;
    const SteadyProgress progress_;
    QTimer stallTimer_;
    QTimer headersTimer_;
    QTimer progressTimer_;
    QElapsedTimer clock_;
    // Bytes moved so far, as (time in ms, bytes) samples of the current span, oldest first.
    std::deque<std::pair<qint64, qint64>> samples_;
    qint64 sent_ = 0;
    qint64 received_ = 0;
    bool headersArrived_ = false;
    Phase phase_ = Phase::sending;
    Stop stop_ = Stop::none;
};

} // namespace zendor
