#pragma once

#include <QObject>

class QSocketNotifier;

namespace zendor {

// Turns SIGINT and SIGTERM into a Qt signal on the UI thread, so that a
// terminal's Ctrl+C or a session's shutdown closes the window normally.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace zendor
