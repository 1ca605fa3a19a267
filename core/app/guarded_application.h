#pragma once

#include <QApplication>

namespace zendor {

// The application object. Its notify is the toolkit's error hook: an
// exception from any event handler goes to forwardToolkitError and the
// event loop carries on.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace zendor
