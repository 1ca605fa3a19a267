#include "core/utils/awaiters.h"

#include <QTimer>

namespace zendor {
namespace {

class TimerFired {
public:
    explicit TimerFired(const QTimer& timer) : timer_(&timer) {}
    TimerFired(const TimerFired&) = delete;
    TimerFired& operator=(const TimerFired&) = delete;
    TimerFired(TimerFired&&) noexcept = default;
    ~TimerFired() { QObject::disconnect(resumption_); }

    bool await_ready() const noexcept { return !timer_->isActive(); }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        resumption_ = awaiters_detail::resumeOn(timer_, &QTimer::timeout, awaiting);
    }
    void await_resume() const noexcept {}

private:
    const QTimer* timer_;
    QMetaObject::Connection resumption_;
};

} // namespace

ReplyFinished::~ReplyFinished()
{
    QObject::disconnect(finishedResumption_);
    QObject::disconnect(destroyedResumption_);
}

void ReplyFinished::await_suspend(std::coroutine_handle<> awaiting)
{
    finishedResumption_ = awaiters_detail::resumeOn(reply_.data(), &QNetworkReply::finished, awaiting);
    resumer_ = std::make_unique<QObject>();
    destroyedResumption_ = QObject::connect(
        reply_.data(), &QObject::destroyed, resumer_.get(),
        [this, awaiting] {
            destroyed_ = true;
            QObject::disconnect(finishedResumption_);
            QMetaObject::invokeMethod(
                resumer_.get(), [awaiting] { awaiting.resume(); }, Qt::QueuedConnection);
        },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
}

QCoro::Task<> sleepFor(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire a little early.
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(duration);
    co_await TimerFired(timer);
}

} // namespace zendor
