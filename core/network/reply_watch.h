#pragma once

#include "core/network/cancel_token.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>

class QNetworkReply;

namespace zendor {

// Watches one reply: aborts it when nothing moves for the time-out (connect, send and
// receive alike) or when its cancel token fires, and remembers how far it got, so a
// time-out can be told apart as connect, send or receive.
class ReplyWatch : public QObject {
    Q_OBJECT
public:
    enum class Phase { connecting, sending, receiving };

    ReplyWatch(QNetworkReply* reply, std::chrono::milliseconds timeout,
               const std::shared_ptr<CancelToken>& cancelToken);

    bool timedOut() const { return timedOut_; }
    bool canceled() const { return canceled_; }
    // How far the exchange had got: `connecting` (a socket started connecting and its
    // handshake never finished) means the server cannot have seen the request.
    Phase phase() const { return phase_; }

private:
    void reachedPhase(Phase phase);
    void activity();

    QPointer<QNetworkReply> reply_;
    QTimer timer_;
    Phase phase_ = Phase::sending;
    bool timedOut_ = false;
    bool canceled_ = false;
};

} // namespace zendor
