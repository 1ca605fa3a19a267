#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace zendor {

class AppNavigator;

// A handle on a navigator for code outside any screen: the navigator attached to it now, and
// that navigator as the context to reach what the root provides (AppRoot::controllerOf).
class NavigatorKey {
public:
    explicit NavigatorKey(QString debugLabel) : debugLabel_(std::move(debugLabel)) {}

    const QString& debugLabel() const { return debugLabel_; }
    AppNavigator* currentState() const;
    QWidget* currentContext() const;

    void attach(AppNavigator* navigator);

private:
    QString debugLabel_;
    QPointer<AppNavigator> navigator_;
};

// The application's root navigator, shared by the whole process.
extern NavigatorKey mainNavigatorKey;

} // namespace zendor
