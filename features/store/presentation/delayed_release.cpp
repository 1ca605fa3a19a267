/*
 * Keeps a shared object alive until a one-shot timer fires, then runs a callback and drops the
 * object. The helper is a child of the application object, so an application that ends sooner
 * deletes it without running the callback.
 */
#include "features/store/presentation/delayed_release.h"

#include <QCoreApplication>

namespace zendor::store {
namespace {

class DelayedRelease final : public QObject {
public:
    DelayedRelease(std::shared_ptr<void> held, std::function<void()> release)
        : QObject(QCoreApplication::instance()), held_(std::move(held)), release_(std::move(release))
    {
    }

    void start(WidgetClock& clock, std::chrono::milliseconds delay)
    {
        timer_ = clock.startOneShot(delay, [this] {
            if (release_)
                release_();
            // Dropped after release_ has run, so the callback can still use what is held.
            held_.reset();
            // Not deleted inside its own timer's callback.
            deleteLater();
        });
    }

private:
    std::shared_ptr<void> held_;
    std::function<void()> release_;
    std::unique_ptr<WidgetTimer> timer_;
};

} // namespace

void releaseLater(std::shared_ptr<void> held, std::function<void()> release, WidgetClock& clock,
                  std::chrono::milliseconds delay)
{
    auto* pending = new DelayedRelease(std::move(held), std::move(release));
    pending->start(clock, delay);
}

} // namespace zendor::store
