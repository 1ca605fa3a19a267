#pragma once

#include "core/base/widget_clock.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>

#include <chrono>
#include <memory>

class QWidget;

namespace zendor {

// The screen messenger of one window: shows floating snack bars one at a time, each for 4 s;
// a message that arrives while one is shown waits behind it.
class SnackBarHost : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{4000};

    static SnackBarHost& of(QWidget* context, WidgetClock& clock = WidgetClock::system());

    void show(const QString& message);

    // The snack bar on screen now, if any.
    QWidget* current() const { return current_; }
    QString currentMessage() const;
    int queuedCount() const { return static_cast<int>(queue_.size()); }

signals:
    void shown(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SnackBarHost(QWidget* window, WidgetClock& clock);
    void showNext();
    void place();

    QWidget* window_;
    WidgetClock& clock_;
    QQueue<QString> queue_;
    QPointer<QWidget> current_;
    std::unique_ptr<WidgetTimer> timer_;
};

} // namespace zendor
