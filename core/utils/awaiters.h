#pragma once

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <coroutine>
#include <memory>
#include <stdexcept>

namespace zendor {

// What the application awaits of Qt's objects besides QCoro's header-only parts (tasks, signals,
// futures). QCoro's own awaiters for these live in its compiled libraries, which are not built
// for Windows, so both platforms use these.

namespace awaiters_detail {

// Resumes `awaiting` straight from the next emission of `signal` (as QCoro's awaiters do, so
// nothing else runs in between). The awaiter keeps the connection and cuts it when destroyed,
// so a frame that went first is never resumed.
template <class Sender, class Signal>
QMetaObject::Connection resumeOn(const Sender* sender, Signal signal, std::coroutine_handle<> awaiting)
{
    return QObject::connect(
        sender, signal, sender, [awaiting] { awaiting.resume(); },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
}

} // namespace awaiters_detail

// The awaited reply was deleted before it finished (its manager went first, say).
class ReplyDestroyed : public std::runtime_error {
public:
    ReplyDestroyed() : std::runtime_error("the reply was deleted before it finished") {}
};

// `co_await ReplyFinished(reply);` goes on once the reply has finished (with or without an
// error): at once when it already has or is gone. A reply deleted while awaited resumes the
// coroutine from the event loop, never from inside the deletion, with ReplyDestroyed.
class ReplyFinished {
public:
    explicit ReplyFinished(QNetworkReply* reply) : reply_(reply) {}
    ReplyFinished(const ReplyFinished&) = delete;
    ReplyFinished& operator=(const ReplyFinished&) = delete;
    // Moved only before it is awaited.
    ReplyFinished(ReplyFinished&&) noexcept = default;
    ~ReplyFinished();

    bool await_ready() const noexcept { return !reply_ || reply_->isFinished(); }
    void await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const
    {
        if (destroyed_)
            throw ReplyDestroyed();
    }

private:
    QPointer<QNetworkReply> reply_;
    QMetaObject::Connection finishedResumption_;
    QMetaObject::Connection destroyedResumption_;
    // Carries the queued resumption; the frame's end drops a resumption not yet run.
    std::unique_ptr<QObject> resumer_;
    bool destroyed_ = false;
};

// Completes on this thread's event loop once `duration` has passed, never earlier.
QCoro::Task<> sleepFor(std::chrono::milliseconds duration);

} // namespace zendor
