#pragma once

#include <QObject>

#include <functional>

namespace zendor::online_exam {

enum class LifecycleChange { resumed, paused, inactive, hidden };

// The application's foreground changes for one page: Active is resumed, Suspended paused,
// Inactive (on the desktop: the window lost focus) inactive, Hidden hidden.
class ApplicationLifecycle : public QObject {
    Q_OBJECT
public:
    using Observer = std::function<void(LifecycleChange)>;

    explicit ApplicationLifecycle(Observer observer, QObject* parent = nullptr);

    // What the application's state change means, for tests and the connection alike.
    void onStateChanged(Qt::ApplicationState state);

private:
    Observer observer_;
};

} // namespace zendor::online_exam
