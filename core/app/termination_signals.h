#pragma once

#include <QObject>

namespace zendor {

// Turns the operating system's requests to end the process (SIGINT and SIGTERM,
// or the Windows console's Ctrl+C and close) into a Qt signal on the UI thread,
// so that a terminal's Ctrl+C or a session's shutdown closes the window normally.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();
};

} // namespace zendor
